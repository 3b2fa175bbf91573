// A platform header that reaches up into game logic; the layering check must name it.
#include "avatar/StatsOffline.h"
#include "platform/core/Component.h"
