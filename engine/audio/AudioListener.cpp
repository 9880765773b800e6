/*
 * Signs the component in with the audio system while it is enabled and out when it is disabled or
 * destroyed, doing nothing when no engine or system exists.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

HS_REGISTER_COMPONENT(AudioListener, 0)

namespace {
AudioSystem* SystemOf() {
  Engine* e = Engine::TryGet();
  return e ? e->GetSystem<AudioSystem>() : nullptr;
}
}  // namespace

// Repeats the removal in case OnDisable never ran, so the system keeps no pointer to a dead
// listener.
AudioListener::~AudioListener() {
  if (AudioSystem* s = SystemOf()) s->RemoveListener(*this);
}

void AudioListener::OnEnable() {
  if (AudioSystem* s = SystemOf()) s->AddListener(*this);
}

void AudioListener::OnDisable() {
  if (AudioSystem* s = SystemOf()) s->RemoveListener(*this);
}

}  // namespace engine
