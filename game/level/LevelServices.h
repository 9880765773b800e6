#pragma once
// The level's calls into the services hub, the seeker and the slate, each answering with a
// neutral value when the piece is absent (a test scene without the services layer, a hub
// without that manager, a seeker without a torch).
#include "engine/core/Object.h"
#include "game/core/QVBehaviour.h"
#include "game/services/AdsManager.h"
#include "game/services/QVManager.h"
#include "game/services/SoundManager.h"

#include <string>

namespace game {
class Character;
class MenuArdoise;
}  // namespace game

namespace game::level {

// True while an interstitial or a rewarded video covers the screen.
inline bool AdOnScreen() {
  QVManager* hub = QVBehaviour::QVMANAGER.get();
  AdsManager* ads = hub ? hub->adsManager.get() : nullptr;
  return ads && ads->IsInterstitialOrRewardedVisible();
}

// The sound manager of the hub, or nullptr.
inline SoundManager* Sounds() {
  QVManager* hub = QVBehaviour::QVMANAGER.get();
  return hub ? hub->soundManager.get() : nullptr;
}

// An effect at normal pitch.
inline void PlayEffect(const std::string& song, float volume, const std::string& key, float delta) {
  if (SoundManager* sounds = Sounds()) sounds->PlayEffect(song, volume, key, delta);
}

// An effect at a pitch.
inline void PlayEffect(const std::string& song, float volume, float pitch, const std::string& key, float delta) {
  if (SoundManager* sounds = Sounds()) sounds->PlayEffect(song, volume, pitch, key, delta);
}

// An effect placed on a moving object.
inline void PlayEffect(const std::string& song, float volume, float pitch, engine::Object* spacialParent,
                       float spacialMaxDistance, bool loop, const std::string& key, float delta) {
  if (SoundManager* sounds = Sounds())
    sounds->PlayEffect(song, volume, pitch, spacialParent, spacialMaxDistance, loop, key, delta);
}

// Switches the seeker's torch off.
void HideTorch(Character* character);

// Builds the slate from the current map's kids (which stores their records).
void BuildSlate(MenuArdoise* slate);

}  // namespace game::level
