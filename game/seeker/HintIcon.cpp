/*
 * Turns the sign towards the CAM camera after the frame's updates, by yaw alone so that it stays
 * upright.
 */
#include "game/seeker/HintIcon.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/core/Cam.h"

#include <cmath>

namespace game {

void HintIcon::Reflect(engine::Reflector<HintIcon>& r) { QVBehaviour::Reflect(r); }

void HintIcon::LateUpdate() {
  const Cam* c = CAM.get();
  const engine::Camera* camera = c ? c->qvCamera.get() : nullptr;
  if (!camera) return;
  const engine::Vec3 to = camera->transform().position() - transform().position();
  // Almost straight above or below there is no usable direction, so the last rotation stays.
  if (to.x * to.x + to.z * to.z < 1e-6f) return;
  // Yaw is measured from +z towards +x: a camera due +x gives 90 degrees.
  const float yaw = std::atan2(to.x, to.z) * 57.2957795f;
  transform().SetRotation(engine::math::FromEuler({0, yaw, 0}));
}

HS_REGISTER_COMPONENT(HintIcon, 0)

}  // namespace game
