#include "app/autoplay/AutoplayRides.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "game/seeker/Character.h"
#include "game/seeker/Elevator.h"
#include "game/seeker/Stairs.h"

#include <cmath>

namespace app {

std::vector<engine::Object*> FloorChanges(const engine::Engine& engine, float feetY) {
  std::vector<engine::Object*> out;
  for (const game::Stairs* stairs : engine.FindObjectsOfType<game::Stairs>()) {
    if (stairs->_steps.empty()) continue;
    engine::Object* first = stairs->_steps.front().get();
    engine::Object* last = stairs->_steps.back().get();
    if (!first || !last) continue;
    const float top = last->transform().position().y;
    if (feetY < top - kSameFloor) out.push_back(first);
    else out.push_back(last);
  }
  for (game::Elevator* stop : engine.FindObjectsOfType<game::Elevator>()) {
    const engine::Object* stand = stop->posInt.get();
    if (stop->haveElevator && stand && std::abs(stand->transform().position().y - feetY) < kSameFloor)
      out.push_back(&stop->object());
  }
  return out;
}

bool Riding(const game::Character& seeker) {
  const engine::Rigidbody* body = seeker._rbCharacter.get();
  return body && body->isKinematic();
}

}  // namespace app
