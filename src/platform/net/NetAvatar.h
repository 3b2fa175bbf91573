#pragma once
// The layer's avatar component: put it on the root of the avatar template. The client makes one
// copy of the template per room user (see NetClient::attachAvatars); this component tells each
// copy whose it is, registers the copy's networked components, and keeps the root transform in
// step: the owned copy sends its position and rotation every frame, and remote copies are drawn
// from a snapshot buffer about `interpolationDelay` behind, with a short extrapolation when
// snapshots are late, so they move smoothly over a lossy link.
//
// Ownership is known before any other component of the copy wakes (this one wakes first), so a
// component's `awake` may already ask `isMine()`.

#include <deque>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/net/NetTypes.h"

namespace laga::net {

class NetClient;
class NetworkedComponent;

class NetAvatar : public Component {
    LAGA_COMPONENT(NetAvatar)
public:
    /// Seconds behind the newest snapshot at which remote copies are drawn.
    float interpolationDelay = 0.1f;
    /// Longest time a remote copy moves on past its newest snapshot before it stops.
    float maxExtrapolation = 0.15f;
    /// Whether the root transform is sent (owned copy) and followed (remote copies).
    bool syncTransform = true;

    [[nodiscard]] bool isMine() const { return mine_; }
    [[nodiscard]] UserId owner() const { return owner_; }
    /// The owner's user name as the server knows it.
    [[nodiscard]] const std::string& ownerName() const { return ownerName_; }
    /// True while the owner has dropped and may still come back: the copy stands still.
    [[nodiscard]] bool frozen() const { return frozen_; }
    /// The registered networked components of this copy, in slot order.
    [[nodiscard]] const std::vector<NetworkedComponent*>& networked() const { return networked_; }

    void awake() override;
    void onDestroy() override;
    void reflect(FieldVisitor& v) override;
    [[nodiscard]] int awakeOrder() const override { return -1000; }

    /// One received pose of the root, stamped in the receiver's clock (seconds).
    struct Snapshot {
        double time = 0;
        Vec3 position;
        Quat rotation;
    };

private:
    friend class ClientCore;
    friend class NetworkedComponent;
    void registerComponents();
    void addSnapshot(double time, Vec3 position, Quat rotation);
    /// Places a remote copy at `renderTime` from the buffer.
    void follow(double renderTime);

    NetClient* client_ = nullptr;
    UserId owner_ = 0;
    std::string ownerName_;
    bool mine_ = false;
    bool frozen_ = false;
    std::vector<NetworkedComponent*> networked_;
    std::deque<Snapshot> snapshots_;
};

}  // namespace laga::net
