#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Content.h"
#include "platform/core/Transform.h"

namespace laga {

/// Makes a replacement anomaly from a random template at a random spawn point that no standing
/// enemy takes (any point when all are taken).
class AnomaliSpawnw : public Component {
    LAGA_COMPONENT(AnomaliSpawnw)
public:
    std::vector<TemplateRef> enemyTemplate;     ///< the anomaly templates
    std::vector<Ref<Transform>> SpawnPostions;  ///< spawn points (the name is spelled so)

    void SpawnEnemyNew();

    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;
};

}  // namespace laga
