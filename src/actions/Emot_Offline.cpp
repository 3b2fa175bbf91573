#include "actions/Emot_Offline.h"

#include "actions/Attack_Offline.h"
#include "avatar/TP_Controller_Offline.h"

namespace laga {

void Emot_Offline::update() {
    if (!audioSource) return;
    const bool running = tp_Controller && tp_Controller->IsRunning;
    const int i = emotePressed(running, attack && attack->isKnock, attack && attack->canAttack);
    if (i >= 0) PlayEmot(std::string(emoteName(i)), i);
}

void Emot_Offline::reflect(FieldVisitor& v) {
    reflectEmotes(v);
    v.ref("tp_Controller", tp_Controller);
    v.ref("attack", attack);
}

const MethodTable& Emot_Offline::methods() const {
    static const MethodTable table = MethodTable().add("PlayEmot", &Emot_Offline::PlayEmot);
    return table;
}

}  // namespace laga
