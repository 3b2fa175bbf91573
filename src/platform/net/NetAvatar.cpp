/*
 * Carries one avatar copy from creation to removal. Its identity comes from the NetScene spawn
 * record in awake, registerComponents then links the copy's networked components to it, and
 * onDestroy closes them to remote calls again. Separately, addSnapshot fills a time-ordered pose
 * buffer that follow consumes from the front; a pose that follow has dropped is gone, so render
 * times are expected to move forward.
 */
#include "platform/net/NetAvatar.h"

#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/net/ClientCore.h"
#include "platform/net/NetScene.h"
#include "platform/net/NetworkedComponent.h"

namespace laga::net {

namespace {
// Bounds the buffer even while follow returns early and drops nothing, as it does for a frozen
// copy.
constexpr std::size_t kMaxSnapshots = 64;
}

void NetAvatar::awake() {
    NetScene* sys = scene().findSystem<NetScene>();
    if (!sys || !sys->spawning) return;  // made outside the layer: offline, owned by nobody
    client_ = sys->spawning->client;
    owner_ = sys->spawning->owner;
    mine_ = sys->spawning->mine;
    ownerName_ = sys->spawning->name;
}

void NetAvatar::onDestroy() {
    if (client_) client_->core_->forget(*this);
    // From here on NetworkedComponent::send refuses calls on these components.
    for (NetworkedComponent* c : networked_) c->registered_ = false;
    client_ = nullptr;
}

void NetAvatar::reflect(FieldVisitor& v) {
    v.field("interpolationDelay", interpolationDelay);
    v.field("maxExtrapolation", maxExtrapolation);
    v.field("syncTransform", syncTransform);
}

// Walks the object tree depth first, an object's own components before its children's, and uses
// the position in that walk as the slot. Components past msg::kMaxComponents stay out of the list.
void NetAvatar::registerComponents() {
    networked_.clear();
    const RemoteTable& table = gameRemoteTable();
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        for (const auto& c : o.components())
            if (auto* n = dynamic_cast<NetworkedComponent*>(c.get());
                n && networked_.size() < msg::kMaxComponents)
                networked_.push_back(n);
        for (GameObject* child : o.children()) walk(*child);
    };
    walk(gameObject());
    for (std::size_t i = 0; i < networked_.size(); ++i) {
        NetworkedComponent& n = *networked_[i];
        n.avatar_ = this;
        n.slot_ = static_cast<uint8_t>(i);
        n.registered_ = true;
        n.sync_->fields.clear();
        for (auto& [name, value] : readSynced(n)) {
            SyncField f;
            f.name = name;
            if (auto id = table.fieldId(n.typeName(), name)) {
                f.fieldId = *id;
                f.serverOnly = table.field(*id)->serverOnly;
            } else {
                n.log().warning("synchronised field " + std::string(n.typeName()) + "." + name +
                                " is not in the allow-list and is not sent");
            }
            // A field without an allow-list id is kept too, so the records stay one for one with
            // what readSynced returned.
            n.sync_->fields.push_back(std::move(f));
        }
    }
}

void NetAvatar::addSnapshot(double time, Vec3 position, Quat rotation) {
    // Keep the buffer in time order; a late, older datagram slots in where it belongs.
    auto it = snapshots_.end();
    while (it != snapshots_.begin() && std::prev(it)->time > time) --it;
    snapshots_.insert(it, Snapshot{time, position, rotation});
    while (snapshots_.size() > kMaxSnapshots) snapshots_.pop_front();
}

void NetAvatar::follow(double renderTime) {
    if (!syncTransform || snapshots_.empty() || frozen_) return;
    Transform& t = transform();
    // Drop what is older than the pair around renderTime.
    while (snapshots_.size() > 2 && snapshots_[1].time <= renderTime) snapshots_.pop_front();
    const Snapshot& a = snapshots_.front();
    if (snapshots_.size() == 1 || renderTime <= a.time) {
        t.setPosition(a.position);
        t.setRotation(a.rotation);
        return;
    }
    const Snapshot& b = snapshots_[1];
    const double span = b.time - a.time;
    // Poses at 1.0 and 1.1 with renderTime 1.05 give k = 0.5. Two poses at nearly the same time
    // would divide by almost zero, so b is taken as it is.
    double k = span > 1e-6 ? (renderTime - a.time) / span : 1.0;
    // Past the newest snapshot: carry on along the last motion for a short while, then stop.
    if (k > 1.0) {
        // With poses at 1.0 and 1.1, renderTime 1.5 and a limit of 0.15, over is 0.15 and k is
        // 2.5: the copy stops one and a half spans past b.
        const double over = std::min(renderTime - b.time, static_cast<double>(maxExtrapolation));
        k = span > 1e-6 ? 1.0 + over / span : 1.0;
    }
    const float kf = static_cast<float>(k);
    t.setPosition(a.position + (b.position - a.position) * kf);
    t.setRotation(kf <= 1.0f ? nlerp(a.rotation, b.rotation, kf) : b.rotation);
}

}  // namespace laga::net
