#pragma once
// The level's calls into the services hub, the seeker and the slate, each answering with a
// neutral value when the piece is absent (a test scene without the services layer, a hub
// without that manager, a seeker without a torch). The members are looked up at compile
// time, so the level builds against whichever of those classes the game is linked with.
#include "engine/core/Object.h"
#include "game/core/QVBehaviour.h"
#include "game/services/QVManager.h"

#if __has_include("game/services/AdsManager.h")
#include "game/services/AdsManager.h"
#define HS_LEVEL_HAS_ADS 1
#endif
#if __has_include("game/services/SoundManager.h")
#include "game/services/SoundManager.h"
#define HS_LEVEL_HAS_SOUND 1
#endif

#include <string>

namespace game::level {

// True while an interstitial or a rewarded video covers the screen.
inline bool AdOnScreen() {
#ifdef HS_LEVEL_HAS_ADS
  QVManager* hub = QVBehaviour::QVMANAGER.get();
  auto* ads = hub ? dynamic_cast<AdsManager*>(hub->adsManager.get()) : nullptr;
  return ads && (ads->rewardedVisible || ads->interstitialVisible);
#else
  return false;
#endif
}

// The sound manager of the hub, or nullptr.
inline auto* Sounds() {
#ifdef HS_LEVEL_HAS_SOUND
  QVManager* hub = QVBehaviour::QVMANAGER.get();
  return hub ? dynamic_cast<SoundManager*>(hub->soundManager.get()) : nullptr;
#else
  return static_cast<engine::Component*>(nullptr);
#endif
}

// An effect at normal pitch.
inline void PlayEffect(const std::string& song, float volume, const std::string& key, float delta) {
#ifdef HS_LEVEL_HAS_SOUND
  if (auto* sounds = Sounds()) sounds->PlayEffect(song, volume, key, delta);
#endif
}

// An effect at a pitch.
inline void PlayEffect(const std::string& song, float volume, float pitch, const std::string& key, float delta) {
#ifdef HS_LEVEL_HAS_SOUND
  if (auto* sounds = Sounds()) sounds->PlayEffect(song, volume, pitch, key, delta);
#endif
}

// An effect placed on a moving object.
inline void PlayEffect(const std::string& song, float volume, float pitch, engine::Object* spacialParent,
                       float spacialMaxDistance, bool loop, const std::string& key, float delta) {
#ifdef HS_LEVEL_HAS_SOUND
  if (auto* sounds = Sounds()) sounds->PlayEffect(song, volume, pitch, spacialParent, spacialMaxDistance, loop, key, delta);
#endif
}

// Switches the seeker's torch off, when the seeker holds one.
template <class C> void HideTorch(C* character) {
  if constexpr (requires { character->Torche(); }) {
    if (!character) return;
    if (auto torch = character->Torche()) torch->SetActive(false);
  }
}

// Builds the slate from the current map's kids (which stores their records).
template <class M> void BuildSlate(M* slate) {
  if constexpr (requires { slate->Init(); }) {
    if (slate) slate->Init();
  }
}

}  // namespace game::level
