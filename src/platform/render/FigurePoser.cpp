#include "platform/render/FigurePoser.h"

#include <algorithm>

#include "platform/render/FigureRig.h"

namespace laga {

void FigurePoser::add(FigureRig& rig) {
    if (std::find(rigs_.begin(), rigs_.end(), &rig) == rigs_.end()) rigs_.push_back(&rig);
}

void FigurePoser::remove(FigureRig& rig) {
    std::erase(rigs_, &rig);
}

void FigurePoser::afterLateUpdate(float dt) {
    for (FigureRig* rig : rigs_)
        if (rig->isActiveAndEnabled()) rig->pose(dt);
}

}  // namespace laga
