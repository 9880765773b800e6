#include "PhysicsFixture.h"

#include "engine/serialize/Reflect.h"

namespace phystest {
HS_REGISTER_COMPONENT(TriggerLog, 0)
}
