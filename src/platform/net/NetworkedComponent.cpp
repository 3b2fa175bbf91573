/*
 * Connects a game component to the scene's client and to the avatar it sits under. Before
 * registration the avatar is found by walking up the parents, so ownership can be asked early;
 * NetAvatar::registerComponents then fills avatar_ and opens send, through which both kinds of
 * remote call pass.
 */
#include "platform/net/NetworkedComponent.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/net/ClientCore.h"
#include "platform/net/NetAvatar.h"
#include "platform/net/NetClient.h"
#include "platform/net/NetScene.h"

namespace laga::net {

// Defined here because unique_ptr needs the full SyncState to create and delete it, and the header
// only declares that type.
NetworkedComponent::NetworkedComponent() : sync_(std::make_unique<SyncState>()) {}
NetworkedComponent::~NetworkedComponent() {
    // The client outlives every scene (its contract), so it is still there to ask.
    for (const uint64_t id : subscriptions_) subscribedTo_->unsubscribe(id);
}

uint64_t NetworkedComponent::subscribe(std::function<void(const NetEvent&)> listener) {
    NetClient* c = client();
    if (!c) return 0;
    if (subscribedTo_ && subscribedTo_ != c) {
        for (const uint64_t id : subscriptions_) subscribedTo_->unsubscribe(id);
        subscriptions_.clear();
    }
    // subscriptions_ holds the ids of one client at a time, and the pointer is set before the
    // first id is stored, so the destructor's loop never follows a null pointer.
    subscribedTo_ = c;
    subscriptions_.push_back(c->subscribe(std::move(listener)));
    return subscriptions_.back();
}

NetClient* NetworkedComponent::client() const {
    NetClient* c = scene().service<NetClient>();
    if (c) scene().system<NetScene>();  // so the scene polls and flushes the client
    return c;
}

NetAvatar* NetworkedComponent::avatar() const {
    if (avatar_) return avatar_;
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* a = o->getComponent<NetAvatar>()) return a;
    return nullptr;
}

bool NetworkedComponent::isMine() const {
    NetAvatar* a = avatar();
    return a && a->isMine();
}

UserId NetworkedComponent::owner() const {
    NetAvatar* a = avatar();
    return a ? a->owner() : 0;
}

bool NetworkedComponent::send(std::string_view method, std::span<const Value> args,
                              bool broadcast) {
    // client_ is null for an avatar made without a spawn record, and again after
    // NetAvatar::onDestroy.
    if (!registered_ || !avatar_ || !avatar_->client_) return false;
    return avatar_->client_->core_->sendCall(*this, method, args, broadcast);
}

bool NetworkedComponent::broadcastArgs(std::string_view method, std::span<const Value> args) {
    return send(method, args, true);
}

bool NetworkedComponent::invokeOthersArgs(std::string_view method, std::span<const Value> args) {
    return send(method, args, false);
}

}  // namespace laga::net
