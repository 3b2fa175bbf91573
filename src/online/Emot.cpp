/*
 * Turns the owning client's emote input into a "PlayEmot" broadcast; the method table ties that
 * name to the handler inherited from EmoteSet.
 */
#include "online/Emot.h"

#include "online/Attack.h"
#include "online/TP_Controller.h"
#include "platform/net/NetAvatar.h"

namespace laga {

void Emot::start() {
    if (!_avatar) _avatar = gameObject().getComponentRef<net::NetAvatar>();
}

void Emot::update() {
    if (!isMine()) return;
    const bool running = tp_Controller && tp_Controller->IsRunning;
    const int i = emotePressed(running, attack && attack->isKnock, attack && attack->canAttack);
    // A negative index means no emote was chosen this frame, so nothing is sent; 0 is a valid
    // emote.
    if (i >= 0) broadcast("PlayEmot", std::string(emoteName(i)), int32_t{i});
}

void Emot::reflect(FieldVisitor& v) {
    reflectEmotes(v);
    v.ref("_avatar", _avatar);
    v.ref("tp_Controller", tp_Controller);
    v.ref("attack", attack);
}

const MethodTable& Emot::methods() const {
    static const MethodTable table = MethodTable().add("PlayEmot", &Emot::PlayEmot);
    return table;
}

}  // namespace laga
