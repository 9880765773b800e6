#pragma once
// The seeker's tools as the inventory, the launcher, the pickups and the menus name them.
#include <cstdint>

namespace game {

// BonusManager::Bonus lives here, not in game/tools, so game/tools, game/seeker and
// game/menus share it without including one another. Content stores these as integers.
enum class Bonus : int32_t { None = 0, Compass = 1, Xray = 2, Dog = 3, Stick = 4, Count = 5 };

}  // namespace game
