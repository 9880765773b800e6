/*
 * Registers TriggerLog, the recorder of trigger messages, as an engine component.
 */
#include "PhysicsFixture.h"

#include "engine/core/Reflect.h"

namespace phystest {
HS_REGISTER_COMPONENT(TriggerLog, 0)
}
