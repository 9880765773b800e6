// The class the declared-reference tests name without including: defined and registered
// here alone, as a room above defines what a lower room only declares.
#include "engine/core/Reflect.h"

namespace coretest {

class FarPart : public engine::Component {
  HS_COMPONENT(FarPart)
};

HS_REGISTER_COMPONENT(FarPart, 0)

engine::Component& AddFarPart(engine::Object& object) { return object.AddComponent<FarPart>(); }

}  // namespace coretest
