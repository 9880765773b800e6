#pragma once
// The driver's ad commands: what a tester needs to see the ad on screen and to finish or
// close it by touching it, as a player would.
//
//   {"cmd":"ad"}                     what is on screen (format, network, countdown, banner)
//   {"cmd":"ad_watch","timeout":60}  waits for the end of the ad, then presses its close button
//   {"cmd":"ad_close","timeout":60}  presses the close button as soon as it shows
//
// Both touching commands press the close button by its path, so hit testing decides as it
// would for a finger, and run frames until the game has taken the close.
namespace app {

class Automation;
class AutomationHost;

void AddAdCommands(Automation& automation, AutomationHost& host);

}  // namespace app
