// A game-logic file that breaks the layers twice; the layering check must name both lines.
#include <btBulletDynamicsCommon.h>

#include "actions/MeleeCombo.h"
#include "content/Scenes.h"
#include "platform/core/Scene.h"
