#include "services/Scene.h"

#include "platform/app/AppControl.h"
#include "platform/core/Scene.h"

namespace laga::game {

namespace {

AppControl* appOf(const Component& c) {
    AppControl* app = c.scene().service<AppControl>();
    if (!app)
        c.log().warning("Scene: no AppControl service; scene changes, links and quit do nothing");
    return app;
}

}  // namespace

// "Game" is the name the reload button has always used; the content registers it as the game
// from its start, which is the menu (content/GameContent.cpp).
void Scene::Relog() {
    OpenScene(std::string(kRelogScene));
}

void Scene::OpenScene(const std::string& scene) {
    if (AppControl* app = appOf(*this)) app->loadScene(scene);
}

void Scene::OpenUrl(const std::string& url) {
    if (AppControl* app = appOf(*this)) app->openUrl(url);
}

void Scene::Exit() {
    if (AppControl* app = appOf(*this)) app->quit();
}

const MethodTable& Scene::methods() const {
    static const MethodTable table = MethodTable()
                                         .add("Relog", &Scene::Relog)
                                         .add("OpenScene", &Scene::OpenScene)
                                         .add("OpenUrl", &Scene::OpenUrl)
                                         .add("Exit", &Scene::Exit);
    return table;
}

}  // namespace laga::game
