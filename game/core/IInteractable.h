#pragma once
// The tap contract: anything the seeker can tap (props, kids, tools) implements it. The seeker
// casts a ray from the camera and hands the hit to the first implementer found on the hit
// object or above it.
#include "engine/physics/Physics.h"

namespace game {

class IInteractable {
public:
  virtual ~IInteractable() = default;
  virtual void OnClick(const engine::RaycastHit& clickInfo) = 0;
};

}  // namespace game
