/*
 * On leaving a state, writes resetValue into the animator's integer named by paramName; both are
 * reflected fields, so each state can carry its own pair.
 */
#include "game/seeker/ResetAnimationParam.h"

#include "engine/anim/Animator.h"

namespace game {

void ResetAnimationParam::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) {
  animator.SetInteger(paramName, resetValue);
}

void ResetAnimationParam::Reflect(engine::Reflector<ResetAnimationParam>& r) {
  r.Field("paramName", &ResetAnimationParam::paramName).Field("resetValue", &ResetAnimationParam::resetValue);
}

HS_REGISTER_STATE_BEHAVIOUR(ResetAnimationParam)

}  // namespace game
