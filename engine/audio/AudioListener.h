#pragma once
// The ears of the scene, on the camera: spatial sounds are heard from its position and
// facing. With several enabled listeners the one enabled last hears; with none, sounds
// are heard from the world origin.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {

class AudioListener final : public Component {
  HS_COMPONENT(AudioListener)
public:
  ~AudioListener() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
