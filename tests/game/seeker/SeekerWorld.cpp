/*
 * Registers TapTarget as a component once, outside the header the tests share.
 */
#include "SeekerWorld.h"

namespace seekertest {

HS_REGISTER_COMPONENT(TapTarget, 0)

}  // namespace seekertest
