/*
 * Hands the clock's frame time to the animators after each update.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace engine {

void AnimationSystem::AfterUpdate() { Animator::AdvanceAll(engine_.clock().deltaTime()); }

}  // namespace engine
