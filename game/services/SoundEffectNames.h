#pragma once
// The sound effects the game asks the sound manager for by name. Each must be a clip of
// "Sounds/Effects"; the content validator checks it.
#include <array>
#include <string_view>

namespace game {

inline constexpr std::array<std::string_view, 16> kSoundEffectNames{
    "Pop",         "Door",        "Stairs",      "shot",           "dismantle",  "Footstep",
    "Tiktok",      "Win",         "taunt",       "WolfCuteAttack1", "gotchaMan1", "gotchaMan2",
    "gotchaMan3",  "gotchaWoman1", "gotchaWoman2", "gotchaWoman3",
};

}  // namespace game
