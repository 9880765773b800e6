#pragma once
// The ad steps of the menus' controls. Without an ads manager (the services layer not
// created, as in some tests) a control that leaves a screen goes on at once and one that
// grants something grants nothing.
#include <functional>

namespace game::menus {

// An interstitial first, then `then` (at once when none shows).
void AfterInterstitial(std::function<void()> then);
// A rewarded video; `onGranted` runs only when the reward was granted.
void IfRewarded(std::function<void()> onGranted);
// A rewarded video is ready to be offered.
bool RewardedReady();
// An interstitial or a rewarded video is on screen.
bool AdOnScreen();

}  // namespace game::menus
