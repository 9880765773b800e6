/*
 * Registers the recorder components by priority; lower numbers run earlier.
 */
#include "Recorder.h"

namespace coretest {
HS_REGISTER_COMPONENT(Early, -20)
HS_REGISTER_COMPONENT(Normal, 0)
HS_REGISTER_COMPONENT(Late, 5)
HS_REGISTER_COMPONENT(Linker, 0)
}  // namespace coretest
