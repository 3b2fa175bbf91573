#pragma once
// The base of every game component that takes part in online play: it reaches the scene's
// multiplayer client, knows whether this client owns its avatar, calls remote methods by name
// and has its synchronised fields replicated.
//
// Remote methods are the component's own registered methods (`methods()`), listed in the
// protocol's allow-list (RemoteTable) under the component's type name:
//   broadcast("Hit", 3)          runs Hit(3) here at once, then on every other copy on arrival
//   invokeOthers("SyncTransform", pos, rot)   runs only on the other clients' copies
// Both do nothing at all (not even locally) until the layer has registered the component,
// which it does when the avatar the component belongs to has been made for a room user (just
// after the avatar's creation steps). A method that is not registered, not in the allow-list,
// or given the wrong argument kinds is refused with a log line.
//
// Synchronised fields are the ones the component's `reflect` declares with `v.synced(...)`.
// Late in each frame (step 9), while the component is enabled and registered, at most every
// 0.0125 s and not again until 0.05 s after a send, the layer compares them with the values it
// last sent or received and sends the changed ones from whichever copy changed them; the other
// copies overwrite their values (last writer wins). Fields the allow-list marks server-only
// ("Kick", "verified") are never sent by a client; only the server's moderator interface
// writes them.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Value.h"
#include "platform/net/NetTypes.h"

namespace laga::net {

class NetAvatar;
class NetClient;
struct NetEvent;
struct SyncState;

class NetworkedComponent : public Component {
public:
    NetworkedComponent();
    ~NetworkedComponent() override;

    /// The scene's multiplayer client (a service of the game), or null.
    [[nodiscard]] NetClient* client() const;
    /// The avatar this component belongs to (on its object or above it), or null.
    [[nodiscard]] NetAvatar* avatar() const;
    /// True when the layer has registered this component (its avatar joined).
    [[nodiscard]] bool registered() const { return registered_; }
    /// True when this client owns the avatar (false when there is no avatar).
    [[nodiscard]] bool isMine() const;
    /// The owner of the avatar, or 0.
    [[nodiscard]] UserId owner() const;

    /// Broadcast: runs `method` on this copy now and on every other copy when the message
    /// arrives. Nothing happens while unregistered.
    template <class... A>
    void broadcast(std::string_view method, A&&... args) {
        const Value values[] = {Value(std::forward<A>(args))..., Value(false)};
        broadcastArgs(method, std::span<const Value>(values, sizeof...(A)));
    }
    /// Invoke on all other users: runs `method` on every other client's copy only.
    template <class... A>
    void invokeOthers(std::string_view method, A&&... args) {
        const Value values[] = {Value(std::forward<A>(args))..., Value(false)};
        invokeOthersArgs(method, std::span<const Value>(values, sizeof...(A)));
    }
    /// The same with arguments given as values. False when refused or unregistered.
    bool broadcastArgs(std::string_view method, std::span<const Value> args);
    bool invokeOthersArgs(std::string_view method, std::span<const Value> args);

    /// Subscribes `listener` to the client's events (NetClient::subscribe) for no longer than
    /// this component lives: a scene that goes takes the subscription with it, although it
    /// calls no onDestroy. The id, for an earlier `unsubscribe`; 0 without a client.
    uint64_t subscribe(std::function<void(const NetEvent&)> listener);

private:
    friend class NetAvatar;
    friend class ClientCore;
    bool send(std::string_view method, std::span<const Value> args, bool broadcast);
    bool registered_ = false;
    NetAvatar* avatar_ = nullptr;
    uint8_t slot_ = 0;                   // index among the avatar's networked components
    std::unique_ptr<SyncState> sync_;    // last sent/received field values and timing
    NetClient* subscribedTo_ = nullptr;  // the client of `subscriptions_`
    std::vector<uint64_t> subscriptions_;
};

}  // namespace laga::net
