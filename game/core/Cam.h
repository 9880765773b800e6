#pragma once
// Holds the seeker camera; the registry slot CAM points here.
#include "game/core/QVBehaviour.h"

namespace engine {
class Camera;
}

namespace game {

class Cam : public QVBehaviour {
  HS_COMPONENT(Cam)
public:
  engine::Ref<engine::Camera> qvCamera;

  static void Reflect(engine::Reflector<Cam>& r);
};

}  // namespace game
