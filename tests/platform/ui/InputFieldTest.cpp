/*
 * Checks how an input field edits its text, counted in code points, and which edits it reports.
 * Typing and backspace stand for the user: they obey `interactable` and the active state, and
 * notify listeners when the text changes. setText() stands for code: it passes those two checks
 * and stays silent, but still obeys the character limit. The fixture collects both kinds of notice
 * in lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/InputField.h"
#include "support/SceneFixture.h"

namespace laga {
namespace {

struct FieldFixture : test::SceneFixture {
    FieldFixture() {
        field = &scene->createObject("NameField").addComponent<InputField>();
        field->onValueChanged.addListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.addListener([this](const std::string& t) { ends.push_back(t); });
    }
    InputField* field;
    std::vector<std::string> changes, ends;
};

TEST(InputField, CharacterLimitCountsCodePoints) {
    // `before` is placed with setText(), then `typed` is typed. The expected return value isn't
    // listed, as it follows from whether `after` differs from `before`.
    struct Case {
        int32_t limit;
        std::string before, typed, after;
    };
    // A limit of 0 means no limit, so all 19 characters of the first case stay. In the second,
    // "héllo" is kept whole at five code points though it takes six bytes.
    const Case cases[] = {
        {0, "", "Budi Santoso Wijaya", "Budi Santoso Wijaya"},
        {5, "", "héllo wörld", "héllo"},  // é is two bytes, one letter
        {3, "ab", "ñç", "abñ"},           // cut between code points
        {4, "", "😀😀😀😀😀", "😀😀😀😀"},         // four bytes each
        {3, "abc", "d", "abc"},           // full: nothing typed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        FieldFixture f;
        f.field->characterLimit = c.limit;
        f.field->setText(c.before);
        const bool typed = f.field->typeText(c.typed);
        EXPECT_EQ(f.field->text(), c.after);
        EXPECT_EQ(typed, c.after != c.before);
        // One change notice per typing that changed the text; none from setText.
        EXPECT_EQ(f.changes,
                  typed ? std::vector<std::string>{c.after} : std::vector<std::string>{});
    }
}

TEST(InputField, SetTextIsCutToTheLimitQuietly) {
    FieldFixture f;
    f.field->characterLimit = 3;
    f.field->setText("Wayan");
    EXPECT_EQ(f.field->text(), "Way");
    EXPECT_TRUE(f.changes.empty());
}

TEST(InputField, BackspaceRemovesOneCodePoint) {
    FieldFixture f;
    f.field->setText("Adé");
    EXPECT_TRUE(f.field->backspace());
    EXPECT_EQ(f.field->text(), "Ad");
    EXPECT_TRUE(f.field->backspace());
    EXPECT_TRUE(f.field->backspace());
    // The text is empty by now, so this returns false and adds no fourth entry to `changes`.
    EXPECT_FALSE(f.field->backspace());
    EXPECT_EQ(f.changes, (std::vector<std::string>{"Ad", "A", ""}));
}

TEST(InputField, SubmitReportsTheText) {
    FieldFixture f;
    f.field->typeText("Rara");
    f.field->submit();
    EXPECT_EQ(f.ends, (std::vector<std::string>{"Rara"}));
}

TEST(InputField, PeopleCannotEditWhenNotInteractableOrInactive) {
    FieldFixture f;
    f.field->setText("Guest");
    f.field->interactable = false;
    EXPECT_FALSE(f.field->typeText("x"));
    EXPECT_FALSE(f.field->backspace());
    f.field->submit();
    // Restored so that the inactive object is the only reason for the next refusal.
    f.field->interactable = true;
    f.field->gameObject().setActive(false);
    EXPECT_FALSE(f.field->typeText("x"));
    f.field->setText("Ujang");  // code still may
    EXPECT_EQ(f.field->text(), "Ujang");
    EXPECT_TRUE(f.changes.empty());
    // submit() was called while the field was not interactable, so it must not have reported
    // anything.
    EXPECT_TRUE(f.ends.empty());
}

}  // namespace
}  // namespace laga
