/*
 * Reflects `qvCamera` after the base behaviour's own fields and registers the component.
 */
#include "game/core/Cam.h"

#include "engine/render/Camera.h"

namespace game {

void Cam::Reflect(engine::Reflector<Cam>& r) {
  QVBehaviour::Reflect(r);
  r.Field("qvCamera", &Cam::qvCamera);
}

HS_REGISTER_COMPONENT(Cam, 0)

}  // namespace game
