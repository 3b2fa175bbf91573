#include "content/FollowHead.h"

namespace laga::content {

void FollowHead::start() {
    if (head) offset_ = transform().position() - head->position();
}

void FollowHead::lateUpdate() {
    // Straight up from the head whichever way the figure faces or leans.
    if (figure && !figure->posedEveryFrame()) return;
    if (head) transform().setPosition(head->position() + Vec3{0, offset_.length(), 0});
}

void FollowHead::reflect(FieldVisitor& v) {
    v.ref("head", head);
    v.ref("figure", figure);
}

}  // namespace laga::content
