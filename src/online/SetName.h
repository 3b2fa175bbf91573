#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/SFX.h"
#include "foundation/StatsMenu.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace laga {

/// Length of UTF-8 `text` in UTF-16 code units: one per code point, two for a code point
/// above U+FFFF (a four-byte sequence). Stray continuation bytes count nothing.
std::size_t utf16Length(std::string_view text);

/// The player's name in the menu: the free first naming on the very first run and the paid
/// rename afterwards. Both keep the name under the profile key "username".
class SetName : public Component {
    LAGA_COMPONENT(SetName)
public:
    std::string username;            ///< the stored name at creation ("Guest" when none)
    Ref<InputField> inputNama;       ///< the menu's rename field
    Ref<InputField> inputNamaAwal;   ///< the name field of the first-run panel
    Ref<StatsMenu> Stats;            ///< the menu wallet; a rename is paid from its `coin`
    int32_t HargaGantiNama = 2000;   ///< coins per rename
    Ref<GameObject> panelGantiNama;  ///< the first-run naming panel
    Ref<SFX> sfx;                    ///< the scene's cue player, found at creation
    /// A short on-screen notice (hidden by its own Blink) that repeats each message, so that a
    /// refusal is seen without sound too; optional.
    Ref<GameObject> notice;
    Ref<Text> noticeText;  ///< the notice's text

    /// Shortest and longest accepted name, UTF-16 code units.
    static constexpr std::size_t kMinLength = 3;
    static constexpr std::size_t kMaxLength = 15;

    /// Opens the first-run panel when "register" reads 0, finds the cue player and shows the
    /// stored name in the rename field.
    void start() override;

    /// The rename button: checks coins and the name in `inputNama`, then charges the price,
    /// stores the name and saves the store.
    void ChangeName();
    /// The first-run panel's confirm button: checks the name in `inputNamaAwal`, stores it for
    /// free, saves the store and closes the panel.
    void SetNameFree();
    /// Stores `name` under "username" as it is: no checks, no save, no sound, no message.
    void SetNameVoid(const std::string& name);

    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;

private:
    /// The name rules shared by both namings: the refusal message, or empty when accepted.
    [[nodiscard]] std::string_view refusalFor(const std::string& candidate);
    void refuse(std::string_view message);
    /// Writes `message` to the debug log and shows it on the notice.
    void say(std::string_view message);
    /// Writes the accepted name, saves, and says so.
    void accept(const std::string& candidate);
};

}  // namespace laga
