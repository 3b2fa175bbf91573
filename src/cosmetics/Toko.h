#pragma once
// What the four cosmetic shops share: browsing the items of one slot, turning the shown
// preview, buying with coins and equipping. The shops differ only in the data of `TokoSlot`
// and in the names they give their fields and operations: TokoBaju, TokoKepala and
// Toko_Sarung are TokoSkin shops, TokoSenjata names its fields after weapons.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace laga {

/// The differences between the shops, as data.
struct TokoSlot {
    /// Owned flag: this prefix followed by the item index ("skin_baju" gives skin_baju2).
    std::string_view ownedPrefix;
    /// The equipped-index key an equip writes ("baju").
    std::string_view equippedKey;
    /// The key of the item shown first ("skinTerpilihBaju").
    std::string_view startKey;
    /// Start of the equip log line: "Skin " gives "Skin 3 dipakai!".
    std::string_view equipMessage;
    /// The shown preview turns by itself and can be dragged round.
    bool rotates = true;
};

/// The shared shop logic (not a component on its own; see TokoBaju and its siblings).
class Toko : public Component {
public:
    Ref<Button> beliButton;  ///< the buy-or-use button; its child "Label" reads Beli/Gunakan
    Ref<Text> hargaText;     ///< the shown item's price, or "Dibeli"
    Ref<Text> koinText;      ///< the shop's copy of the balance
    Ref<Text> namaItemTXT;   ///< the shown item's name
    std::vector<std::string> namaItem;  ///< item names, by item index
    int32_t selectedIndex = 0;          ///< the item shown
    int32_t koin = 0;                   ///< the shop's copy of the coin balance
    /// Shown for a moment when a purchase is refused (it hides itself); may be empty.
    Ref<GameObject> refusalNotice;

    /// Reads the balance and the starting item (item 0 when the stored one is not in the
    /// list), then shows it.
    void start() override;
    /// Opening the shop again reads the balance afresh, so purchases made elsewhere show.
    void onEnable() override;
    void update() override;

    /// The slot's data.
    [[nodiscard]] const TokoSlot& slot() const { return slot_; }
    /// The owned-flag key of item `index` ("skin_baju2", "senjata_2").
    [[nodiscard]] std::string ownedKey(int32_t index) const;

protected:
    explicit Toko(const TokoSlot& slot) : slot_(slot) {}

    /// Shows the following item, wrapping from the last to the first.
    void next();
    /// Shows the preceding item, wrapping from the first to the last.
    void previous();
    /// Buys the shown item if it is not owned, equips it if it is; then the refresh.
    void buyOrUse();
    /// Activates the shown preview, puts its name up and shows "Gunakan"/"Dibeli" for an
    /// owned item or "Beli" and the price.
    void display();
    /// The balance into `koinText`, then the display.
    void refresh();
    /// Writes the shown index to the equipped key, saves, plays the equip cue and logs.
    void equip();
    /// Turns the shown preview: dragged by "Mouse X" while the primary button is held,
    /// else automatically.
    void rotate();
    /// Lists the fields before the preview list ("items") and after it, in declared order.
    void reflectShop(FieldVisitor& v, std::string_view itemsName, std::string_view pricesName);

    std::vector<Ref<GameObject>> items_;  ///< one preview object per item
    std::vector<int32_t> prices_;         ///< price of each item in coins
    bool dragging_ = false;               ///< a drag turn is in progress
    float rotationSpeed_ = 5;             ///< degrees per unit of "Mouse X" while dragging
    float autoRotationSpeed_ = 20;        ///< degrees per second while not dragging

private:
    [[nodiscard]] bool owned(int32_t index) const;
    [[nodiscard]] int32_t count() const { return static_cast<int32_t>(items_.size()); }
    void playCue(int32_t cue);
    void setShown(bool active);

    TokoSlot slot_;
    bool begun_ = false;  // start has run
};

/// A shop whose fields and operations carry the "skin" names (clothes, head, sarong).
class TokoSkin : public Toko {
public:
    std::vector<Ref<GameObject>>& skins = items_;         ///< one preview object per item
    std::vector<int32_t>& hargaSkins = prices_;           ///< price of each item in coins
    bool& isDragging = dragging_;                         ///< a drag turn is in progress
    const float& rotationSpeed = rotationSpeed_;          ///< 5 degrees per unit of "Mouse X"
    const float& autoRotationSpeed = autoRotationSpeed_;  ///< 20 degrees per second

    void NextSkin() { next(); }
    void PreviousSkin() { previous(); }
    void BeliAtauGunakanSkin() { buyOrUse(); }

    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;

protected:
    using Toko::Toko;
};

}  // namespace laga
