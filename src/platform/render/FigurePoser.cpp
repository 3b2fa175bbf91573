#include "platform/render/FigurePoser.h"

#include <algorithm>
#include <cmath>

#include "platform/render/FigureRig.h"

namespace laga {

void FigurePoser::add(FigureRig& rig) {
    if (std::find(rigs_.begin(), rigs_.end(), &rig) == rigs_.end()) rigs_.push_back(&rig);
}

void FigurePoser::remove(FigureRig& rig) {
    std::erase(rigs_, &rig);
}

void FigurePoser::afterLateUpdate(float dt) {
    for (FigureRig* rig : rigs_) {
        if (!rig->isActiveAndEnabled()) continue;
        rig->advance(dt);
        if (rig->posedEveryFrame()) rig->poseNow();
    }
}

void FigurePoser::poseAll() {
    for (FigureRig* rig : rigs_)
        if (rig->isActiveAndEnabled()) rig->poseNow();
}

void FigurePoser::poseSeen(const std::function<bool(Vec3 centre, float radius)>& seen) {
    // A sphere round the figure's feet as last posed, well beyond its head (a person's height
    // is one unit of the figure's scale) and what an unposed frame leaves out of date: a leap
    // or a lunge of up to a unit, limbs flung out.
    constexpr float kReach = 3.5f;
    for (FigureRig* rig : rigs_) {
        if (!rig->isActiveAndEnabled()) continue;
        const Transform& t = rig->transform();
        const Vec3 scale = t.lossyScale();
        const float size = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        const bool inSight = seen(t.position(), kReach * size);
        rig->setSeen(inSight);
        if (inSight) rig->poseNow();
    }
}

}  // namespace laga
