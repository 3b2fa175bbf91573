#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Content.h"
#include "platform/core/Transform.h"

namespace laga {

/// Makes a replacement enemy fighter at a random spawn point that no standing enemy takes
/// (any point when all are taken), identity orientation.
class EnemySpawn : public Component {
    LAGA_COMPONENT(EnemySpawn)
public:
    TemplateRef enemyTemplate;                  ///< the fighter template copied
    std::vector<Ref<Transform>> SpawnPostions;  ///< spawn points (the name is spelled so)

    void SpawnEnemyNew();

    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;
};

}  // namespace laga
