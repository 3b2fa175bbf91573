#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/render/FigureRig.h"

namespace laga::content {

/// Keeps a figure's name tag and bars over its head as posed (a hop, a hunch, a fall), not
/// over the point the figure stands on: late in each frame its object moves to the head plus
/// the height it had over the head at creation. Presentation only: while the figure is not
/// posed every frame (nobody draws it) the widget stays where it was.
class FollowHead : public Component {
    LAGA_COMPONENT(FollowHead)
public:
    Ref<Transform> head;    ///< the figure's head joint
    Ref<FigureRig> figure;  ///< the figure the head belongs to

    void start() override;
    void lateUpdate() override;
    void reflect(FieldVisitor& v) override;

private:
    Vec3 offset_{};
};

}  // namespace laga::content
