#pragma once
// A behaviour of an animation state: when the state is left, sets an integer parameter
// back to a value (so a one-off pose request does not replay).
#include "engine/anim/StateMachineBehaviour.h"

#include <string>

namespace game {

class ResetAnimationParam : public engine::StateMachineBehaviour {
public:
  std::string paramName;
  int resetValue = 0;

  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

  static void Reflect(engine::Reflector<ResetAnimationParam>& r);
};

}  // namespace game
