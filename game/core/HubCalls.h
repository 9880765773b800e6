#pragma once
// The game's calls into the services hub for ads, sound, settings and the connection check, in one place for every folder.
// Each answers with a neutral value when the piece is absent (a test scene without the
// services layer, a hub without that manager): a control that leaves a screen goes on at
// once, one that grants something grants nothing, an effect stays silent.
#include <functional>
#include <string_view>

namespace engine {
class Object;
}

namespace game::hub {

// True while an interstitial or a rewarded video covers the screen.
bool AdOnScreen();
// An interstitial first, then `then` (at once when none shows).
void AfterInterstitial(std::function<void()> then);
// A rewarded video; `onGranted` runs only when the reward was granted.
void IfRewarded(std::function<void()> onGranted);
// A rewarded video is ready to be offered.
bool RewardedReady();

// An effect at normal pitch.
void PlayEffect(std::string_view song, float volume, std::string_view key, float delta);
// An effect at a pitch.
void PlayEffect(std::string_view song, float volume, float pitch, std::string_view key, float delta);
// An effect riding a moving object, heard up to `spacialMaxDistance`.
void PlayEffect(std::string_view song, float volume, float pitch, engine::Object* spacialParent,
                float spacialMaxDistance, bool loop, std::string_view key, float delta);

// Starts a music (looping; silent while music is switched off).
void PlayMusic(std::string_view song);
// Opens the settings panel.
void ShowSettings();
// Shows the no-connection overlay exactly while the network is unreachable.
void CheckInternet();

}  // namespace game::hub
