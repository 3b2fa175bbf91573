#include "platform/net/NetScene.h"

#include "platform/net/ClientCore.h"
#include "platform/net/NetClient.h"

namespace laga::net {

NetScene::NetScene(Scene& scene) : scene_(scene) {}

NetScene::~NetScene() {
    // The scene goes: its avatars go with it (their objects are not touched here). Unless the
    // next scene takes the room's avatars by its first sending step, the client leaves the room
    // (a way out of the room's scene other than its own leave button).
    if (NetClient* c = client(); c && c->core_->scene == &scene_) {
        c->core_->scene = nullptr;
        c->core_->avatars.fill(nullptr);
        c->core_->sceneGone = c->core_->inRoom;
    }
}

NetClient* NetScene::client() const {
    return scene_.service<NetClient>();
}

void NetScene::applyNetwork() {
    if (NetClient* c = client()) c->poll();
}

void NetScene::sendNetwork() {
    if (NetClient* c = client()) c->flush();
}

}  // namespace laga::net
