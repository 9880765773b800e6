#pragma once
// The level's calls into the seeker and the slate, each doing nothing when the piece is
// absent (a test scene without a slate, a seeker without a torch). Ads and sound go
// through core's hub calls.
namespace game {
class Character;
class MenuArdoise;
}  // namespace game

namespace game::level {

// Switches the seeker's torch off.
void HideTorch(Character* character);

// Builds the slate from the current map's kids (which stores their records).
void BuildSlate(MenuArdoise* slate);

}  // namespace game::level
