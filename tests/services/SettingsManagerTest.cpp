// The settings screen's texture and graphics quality buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/RenderSettings.h"
#include "services/SettingsManager.h"
#include "support/GameFixture.h"

namespace laga {
namespace {

// Clicks the two quality buttons of a `SettingsManager` and checks the labels it writes and the
// values it puts into `RenderSettings`. The fixture builds buttons, texts and component in one
// scene, runs one frame, and records mipmap limit and quality level at each notification from
// `render`. A test calls `loaded` to get past the component's wait, then `press` to click and read
// the label. One listener fills both lists, so a test compares the list that belongs to its
// button.
struct SettingsScreen : test::GameFixture {
    explicit SettingsScreen(int32_t graphicsStart = 0) {
        services.provide<RenderSettings>(&render);
        render.addListener([this](const RenderSettings& r) {
            mipmapLimits.push_back(r.globalTextureMipmapLimit());
            qualityLevels.push_back(r.qualityLevel());
        });
        scene->build([&] {
            textureButton = &scene->createObject("TextureButton").addComponent<Button>();
            graphicsButton = &scene->createObject("GraphicsButton").addComponent<Button>();
            textureText = &scene->createObject("TextureText").addComponent<Text>();
            graphicsText = &scene->createObject("GraphicsText").addComponent<Text>();
            settings = &scene->createObject("Settings").addComponent<SettingsManager>();
            settings->textureQualityButton = textureButton->refAs<Button>();
            settings->graphicsQualityButton = graphicsButton->refAs<Button>();
            settings->textureQualityText = textureText->refAs<Text>();
            settings->graphicsQualityText = graphicsText->refAs<Text>();
            settings->graphicsQualityIndex = graphicsStart;
        });
        step();
    }
    /// Runs past the one-second wait for `Load`.
    void loaded() { seconds(1.1f); }
    /// Clicks `button` and returns the label it changed.
    std::string press(Button& button, const Text& label) {
        // The label is read with no frame in between, so the handler has to write it during the
        // click itself.
        button.click();
        return label.text;
    }

    RenderSettings render;
    std::vector<int> mipmapLimits;
    std::vector<int> qualityLevels;
    Button* textureButton;
    Button* graphicsButton;
    Text* textureText;
    Text* graphicsText;
    SettingsManager* settings;
};

TEST(SettingsManager, LoadShowsTheStartingLabelsAndAppliesNothing) {
    SettingsScreen s;
    s.loaded();
    EXPECT_EQ(s.textureText->text, "Low");
    EXPECT_EQ(s.graphicsText->text, "Low");
    EXPECT_EQ(s.render.revision(), 0u);
}

TEST(SettingsManager, TextureButtonCyclesInListOrder) {
    SettingsScreen s;
    s.loaded();
    EXPECT_EQ(s.press(*s.textureButton, *s.textureText), "Medium");
    EXPECT_EQ(s.press(*s.textureButton, *s.textureText), "High");
    EXPECT_EQ(s.press(*s.textureButton, *s.textureText), "Low");
    // One entry per press, so a press that notified twice would fail here. The limits pair up with
    // the labels as Medium 2, High 0, Low 3; a lower limit keeps more texture detail.
    EXPECT_EQ(s.mipmapLimits, (std::vector<int>{2, 0, 3}));
    EXPECT_EQ(s.settings->textureQualityIndex, 0);
}

TEST(SettingsManager, GraphicsButtonCyclesInListOrderWithExpensiveChangesAtOnce) {
    SettingsScreen s;
    s.render.setQualityLevel(0, /*applyExpensiveChanges=*/false);
    // Drops what the setup call above recorded, leaving just the three presses to compare.
    s.qualityLevels.clear();
    s.loaded();
    EXPECT_EQ(s.press(*s.graphicsButton, *s.graphicsText), "High");
    EXPECT_TRUE(s.render.expensiveChangesPending());
    EXPECT_EQ(s.press(*s.graphicsButton, *s.graphicsText), "Medium");
    EXPECT_EQ(s.press(*s.graphicsButton, *s.graphicsText), "Low");
    EXPECT_EQ(s.qualityLevels, (std::vector<int>{4, 3, 2}));
}

TEST(SettingsManager, OutOfRangeStartShowsNothingThenWrapsIntoTheList) {
    SettingsScreen s(/*graphicsStart=*/4);  // the component's own default
    s.loaded();
    EXPECT_EQ(s.graphicsText->text, "");
    // Agrees with a step taken modulo the list's length: (4 + 1) % 3 = 2, and entry 2 of Low,
    // High, Medium is Medium.
    EXPECT_EQ(s.press(*s.graphicsButton, *s.graphicsText), "Medium");
    EXPECT_EQ(s.render.qualityLevel(), 3);
}

TEST(SettingsManager, PressBeforeLoadDoesNothingAndSceneHandlersStayBeside) {
    SettingsScreen s;
    int sceneHandlerRuns = 0;
    s.textureButton->onClick.addListener([&] { ++sceneHandlerRuns; });
    // 30 frames of 1/60 s, about half of the wait, so both clicks come before Load.
    s.seconds(0.5f);
    s.textureButton->click();
    s.graphicsButton->click();
    EXPECT_EQ(s.settings->textureQualityIndex, 0);
    EXPECT_EQ(s.render.revision(), 0u);
    EXPECT_EQ(s.textureText->text, "") << "labels appear at Load";

    s.loaded();
    EXPECT_EQ(s.press(*s.textureButton, *s.textureText), "Medium");
    EXPECT_EQ(sceneHandlerRuns, 2);
    // A single entry: the early clicks were neither applied nor saved up until Load.
    EXPECT_EQ(s.mipmapLimits, (std::vector<int>{2}));
}

}  // namespace
}  // namespace laga
