#pragma once
// The audio source of one effect key. Reused for every request of that key; it goes only
// with its object (for instance when the moving object it rides is destroyed), and then
// tells its listeners so the sound manager forgets the key.
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "game/services/hub/BaseManager.h"

namespace game {

class SoundElement final : public BaseManager {
  HS_COMPONENT(SoundElement)
public:
  engine::Ref<engine::AudioSource> audioSource;
  // Earliest game time at which this key may start again.
  float time = 0;
  // Raised when the element's object is destroyed.
  engine::Event<> onDestroyAction;

  void Awake() override;
  void OnDestroy() override;

  static void Reflect(engine::Reflector<SoundElement>& r);
};

}  // namespace game
