#pragma once
// The autoplay bot: plays levels from the home menu to the win menu with one finger, the
// way a player does. Every input is a touch pushed into the input room's queue, so the gesture
// recognizers and UI hit testing run for real: it taps the menu buttons on their screen
// rectangles (PLAY, the slate's CONTINUE, the win menu's NEXT), turns the seeker with
// sideways drags, walks it with a vertical drag held and taps each hidden kid. Only its
// planning reads the world: where the kids are, and a walkable grid of the map from the
// physics world with the places from which a tap reaches a kid.
//
// After each won level it writes one JSON line:
//   {"level":1,"map":0,"kids":8,"found":8,"seconds":61.2,"wallSeconds":2.4}
// `seconds` is game time from play to win; `wallSeconds` the real time the level took.
#include <cstdint>
#include <iosfwd>
#include <string>

namespace app {

class AutomationHost;

struct AutoplaySettings {
  int levels = 1;
  // Game seconds a level may take from play to win before the bot gives up.
  float levelTimeLimit = 300;
  // Game seconds the home menu may take to offer a playable level, and the win menu the
  // way to the next one.
  float startTimeLimit = 60;
};

// Plays `settings.levels` levels on the host's frames. Returns 0 once all are won; 1, with
// the reason on `err`, when a level cannot be won in time or the game stops.
int RunAutoplay(AutomationHost& host, const AutoplaySettings& settings, std::ostream& out, std::ostream& err);

// The bot's hunt during play, without its menus: walks to the nearest hidden kids and taps
// them, touches only, until `kids` more have been found (the slate is left open on the last
// find), within `timeout` game seconds. The driver's "seek" command runs it.
struct HuntOutcome {
  bool ok = false;
  std::string failure;  // why the kids could not be reached, when not ok
  int found = 0;        // kids found by this hunt
  int kidsFound = 0;    // kids found in the level so far
  uint64_t frames = 0;
};
HuntOutcome Hunt(AutomationHost& host, int kids, float timeout);

}  // namespace app
