#include "game/services/sound/SoundElement.h"

namespace game {

HS_REGISTER_COMPONENT(SoundElement, 0)

void SoundElement::Reflect(engine::Reflector<SoundElement>& r) {
  BaseManager::Reflect(r);
  r.Field("audioSource", &SoundElement::audioSource);
}

void SoundElement::Awake() {
  BaseManager::Awake();
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

void SoundElement::OnDestroy() {
  BaseManager::OnDestroy();
  onDestroyAction.Invoke();
}

}  // namespace game
