#include "content/GameContent.h"

#include "content/Scenes.h"
#include "content/Templates.h"

namespace laga {

void registerGameContent(ContentRegistry& registry) {
    registry.addScene("Menu", content::buildMenuScene);
    // "Game" is the name the reload button and the kicked-player page load: the game from its
    // start, which for us is the menu.
    registry.addScene("Game", content::buildMenuScene);
    registry.addScene("Offline", content::buildOfflineScene);
    registry.addScene("Online", content::buildOnlineScene);
    registry.addScene("KickPage", content::buildKickPage);
    content::registerTemplates(registry);
}

}  // namespace laga
