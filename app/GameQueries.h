#pragma once
// The game-side answers of the automation driver: state, prefs and events.
namespace app {

class Automation;

void RegisterGameQueries(Automation& automation);

}  // namespace app
