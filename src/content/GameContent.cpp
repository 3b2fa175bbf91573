#include "content/GameContent.h"

#include "content/Scenes.h"
#include "content/Templates.h"

namespace laga {

void registerGameContent(ContentRegistry& registry) {
    registry.addScene("Menu", content::buildMenuScene);
    registry.addScene("Offline", content::buildOfflineScene);
    content::registerTemplates(registry);
}

}  // namespace laga
