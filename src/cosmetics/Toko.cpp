/*
 * Runs a shop that shows one item at a time and lets the player buy or equip it. The selected
 * index drives everything: browsing moves it, `display` derives the name, price and button label
 * from it, and `buyOrUse` acts on it. Coins, ownership and the equipped item live in the profile,
 * while `koin` is a copy that is read again before a purchase. Keys and messages come from
 * `slot_`, so the same steps serve different kinds of item.
 */
#include "cosmetics/Toko.h"

#include "foundation/ProfileKeys.h"
#include "foundation/SFX.h"
#include "foundation/Wallets.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "foundation/InputNames.h"

namespace laga {

std::string Toko::ownedKey(int32_t index) const {
    return keys::composite(slot_.ownedPrefix, index);
}

// Only a stored 1 counts as owned; any other value leaves the item for sale.
bool Toko::owned(int32_t index) const {
    return readInt(*this, ownedKey(index)) == 1;
}

void Toko::playCue(int32_t cue) {
    if (SFX* sfx = scene().findInstance<SFX>()) sfx->PlaySFX(cue);
}

// Works on the current selection, so an item must be hidden before `selectedIndex` moves away from
// it. The range check covers an empty shop, whose index `start` leaves as read.
void Toko::setShown(bool active) {
    if (selectedIndex < 0 || selectedIndex >= count()) return;
    if (GameObject* o = items_[static_cast<std::size_t>(selectedIndex)].get()) o->setActive(active);
}

void Toko::start() {
    // Set before anything else so that later enablings refresh the shop instead of returning
    // early.
    begun_ = true;
    koin = readInt(*this, keys::coin);
    selectedIndex = readInt(*this, slot_.startKey);
    if (count() > 0 && (selectedIndex < 0 || selectedIndex >= count())) {
        // Nothing in the game writes this key; a bad value opens at the first item.
        log().warning(std::string(slot_.startKey) + " " + std::to_string(selectedIndex) +
                      " is not an item of " + std::string(typeName()) + "; showing item 0");
        selectedIndex = 0;
    }
    display();
    refresh();
}

void Toko::onEnable() {
    // The first enabling comes before `start`, which reads everything itself.
    if (!begun_) return;
    // The balance may have changed while the shop was disabled, so it is read again before being
    // shown.
    koin = readInt(*this, keys::coin);
    refresh();
}

void Toko::update() {
    if (const Input* input = scene().service<Input>()) {
        if (input->getKeyDown(Key::RightArrow)) next();
        if (input->getKeyDown(Key::LeftArrow)) previous();
    }
    if (slot_.rotates) rotate();
}

// Shows the selected item but hides no other, so callers that change the selection hide the old
// one first.
void Toko::display() {
    setShown(true);
    const bool inRange = selectedIndex >= 0 && selectedIndex < count();
    if (namaItemTXT)
        namaItemTXT->text = inRange && selectedIndex < static_cast<int32_t>(namaItem.size())
                                ? namaItem[static_cast<std::size_t>(selectedIndex)]
                                : std::string();
    // Ownership decides both texts: an owned item offers use and reads as bought, another offers
    // purchase at its price. An item without a price entry gets an empty price text.
    const bool isOwned = owned(selectedIndex);
    if (beliButton)
        if (GameObject* label = beliButton->gameObject().findChild("Label"))
            if (Text* t = label->getComponent<Text>()) t->text = isOwned ? "Gunakan" : "Beli";
    if (hargaText) {
        if (isOwned)
            hargaText->text = "Dibeli";
        else if (selectedIndex >= 0 && selectedIndex < static_cast<int32_t>(prices_.size()))
            hargaText->text = counterText(prices_[static_cast<std::size_t>(selectedIndex)]);
        else
            hargaText->text.clear();
    }
}

void Toko::refresh() {
    if (koinText) koinText->text = counterText(koin);
    display();
}

void Toko::next() {
    if (count() == 0) return;
    setShown(false);
    // Wraps at the end: with four items, 3 goes to 4 % 4 = 0.
    selectedIndex = (selectedIndex + 1) % count();
    display();
}

void Toko::previous() {
    if (count() == 0) return;
    setShown(false);
    // Adding the count first keeps the left side from going negative, because C++ would give -1
    // for -1 % 4. With four items, 0 goes to 3.
    selectedIndex = (selectedIndex + count() - 1) % count();
    display();
}

// One button serves both steps: the first press buys without equipping, and a later press on the
// owned item equips it. An unowned item with no price entry can't be bought.
void Toko::buyOrUse() {
    if (owned(selectedIndex)) {
        equip();
    } else if (selectedIndex >= 0 && selectedIndex < static_cast<int32_t>(prices_.size())) {
        const int32_t price = prices_[static_cast<std::size_t>(selectedIndex)];
        koin = readInt(*this, keys::coin);
        // An exact balance is enough: 300 coins buy an item priced 300 and leave 0.
        if (koin < price) {
            log().info("Koin tidak cukup!");
            playCue(cue::refusal);
            if (refusalNotice) refusalNotice->setActive(true);
        } else {
            koin -= price;
            playCue(cue::success);
            writeInt(*this, keys::coin, koin);
            writeInt(*this, ownedKey(selectedIndex), 1);
            // The save comes after both writes, so the reduced balance and the ownership mark are
            // stored together.
            if (ProfileStore* store = profileOf(*this)) store->save();
        }
    }
    refresh();
}

// Makes no ownership check of its own; `buyOrUse` calls it only for an owned item.
void Toko::equip() {
    writeInt(*this, slot_.equippedKey, selectedIndex);
    if (ProfileStore* store = profileOf(*this)) store->save();
    playCue(cue::equip);
    log().info(std::string(slot_.equipMessage) + std::to_string(selectedIndex) + " dipakai!");
}

// A held button turns the item by mouse movement, otherwise it turns by itself at a rate scaled by
// frame time. The release frame already counts as automatic.
void Toko::rotate() {
    const Input* input = scene().service<Input>();
    const bool down = input && input->getMouseButtonDown(0);
    const bool up = input && input->getMouseButtonUp(0);
    if (down) dragging_ = true;
    float degrees = 0;
    if (up) {
        dragging_ = false;
        degrees = autoRotationSpeed_ * deltaTime();
    } else if (dragging_) {
        degrees = rotationSpeed_ * -(input ? input->getAxis(kMouseX) : 0.0f);
    } else {
        degrees = autoRotationSpeed_ * deltaTime();
    }
    // Checked only after the button handling, so the drag state stays current even when there is
    // no item to turn.
    if (selectedIndex < 0 || selectedIndex >= count()) return;
    if (GameObject* o = items_[static_cast<std::size_t>(selectedIndex)].get()) {
        Transform& t = o->transform();
        // The new turn multiplies from the left, so it goes about the fixed up axis rather than
        // the item's own, possibly tilted one.
        t.setRotation(Quat::angleAxis(degrees, Vec3::up()) * t.rotation());
    }
}

void Toko::reflectShop(FieldVisitor& v, std::string_view itemsName, std::string_view pricesName) {
    v.refs(itemsName, items_);
    v.ref("beliButton", beliButton);
    v.ref("hargaText", hargaText);
    v.field(pricesName, prices_);
    v.ref("koinText", koinText);
    v.ref("namaItemTXT", namaItemTXT);
    v.field("namaItem", namaItem);
    // The drag state and speeds are listed only for shops whose items turn.
    if (slot_.rotates) {
        v.field("isDragging", dragging_);
        float speed = rotationSpeed_, autoSpeed = autoRotationSpeed_;  // fixed: shown, not set
        v.field("rotationSpeed", speed);
        v.field("autoRotationSpeed", autoSpeed);
    }
    v.field("selectedIndex", selectedIndex);
    v.field("koin", koin);
    v.ref("refusalNotice", refusalNotice);
}

void TokoSkin::reflect(FieldVisitor& v) {
    reflectShop(v, "skins", "hargaSkins");
}

const MethodTable& TokoSkin::methods() const {
    // Built on the first call and then shared by every instance.
    static const MethodTable table =
        MethodTable()
            .add("NextSkin", &TokoSkin::NextSkin)
            .add("PreviousSkin", &TokoSkin::PreviousSkin)
            .add("BeliAtauGunakanSkin", &TokoSkin::BeliAtauGunakanSkin);
    return table;
}

}  // namespace laga
