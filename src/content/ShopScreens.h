#pragma once
// The menu's four shops (sarong, clothes, head decoration, weapon): a panel per shop with the
// shop component, its preview stands on a stage of the menu's backdrop with a camera of its
// own, and the tabs, browse, buy-or-use and back buttons.

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"

namespace laga {
class Skin_Local;
class StatsMenu;
}  // namespace laga

namespace laga::content {

/// What of the menu the shops hide while open and bring up to date when closed.
struct MenuShopParts {
    GameObject* camera = nullptr;        ///< the menu's camera (the stage has its own)
    GameObject* villager = nullptr;      ///< the standing villager, hidden while a shop is open
    Skin_Local* villagerSkin = nullptr;  ///< dressed in what was equipped when a shop closes
    StatsMenu* wallet = nullptr;         ///< shows the balance the shops left when they close
};

/// Builds the four shop panels under the canvas `ui` (all closed) and makes `shopButton` open
/// the sarong shop. While a shop is open every other widget of `ui` is hidden.
void buildShopScreens(Scene& scene, GameObject& ui, Button& shopButton, const MenuShopParts& menu);

}  // namespace laga::content
