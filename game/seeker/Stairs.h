#pragma once
// A staircase the seeker climbs or descends step by step: a tap on its first step walks it
// up, a tap on its last step walks it down; the steps between do nothing. Each step takes
// a second with one footfall; control is off for the whole walk.
#include "engine/core/Ref.h"
#include "game/core/QVBehaviour.h"
#include "game/core/IInteractable.h"

#include <vector>

namespace game {

class Stairs : public QVBehaviour, public IInteractable {
  HS_COMPONENT(Stairs)
public:
  static constexpr float kBoardTime = 0.5f;
  static constexpr float kStepTime = 1.0f;

  // Step positions from the bottom (first) to the top (last); the seeker stands on each
  // with its orientation (turned round when going down).
  std::vector<engine::Ref<engine::Object>> _steps;
  // Index of the step being walked to.
  int _currentStep = 0;

  void OnClick(const engine::RaycastHit& clickInfo) override;
  void NextStep(bool up);

  static void Reflect(engine::Reflector<Stairs>& r);

private:
  void WalkTo(const engine::Object& step, bool up, float time);
};

}  // namespace game
