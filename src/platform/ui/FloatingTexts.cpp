/*
 * Ages each text by the frame's dt and drops it once expired; add evicts the front entry, the
 * oldest, at the cap.
 */
#include "platform/ui/FloatingTexts.h"

namespace laga {

void FloatingTexts::add(FloatingText text) {
    if (texts_.size() >= kMaxTexts) texts_.erase(texts_.begin());
    texts_.push_back(std::move(text));
}

void FloatingTexts::afterLateUpdate(float dt) {
    for (FloatingText& t : texts_) t.age += dt;
    std::erase_if(texts_, [](const FloatingText& t) { return t.age >= t.lifetime; });
}

}  // namespace laga
