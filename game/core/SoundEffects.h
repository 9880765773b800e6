#pragma once
// The names of the sound effects the game plays, each a clip of "Sounds/Effects". Call
// sites name an effect through these constants; the content validator checks every name
// of kAll, so a new effect is added here and to kAll.
#include <array>
#include <string_view>

namespace game::effect {

inline constexpr std::string_view Pop = "Pop";
inline constexpr std::string_view Door = "Door";
inline constexpr std::string_view Stairs = "Stairs";
inline constexpr std::string_view Shot = "shot";
inline constexpr std::string_view Dismantle = "dismantle";
inline constexpr std::string_view Footstep = "Footstep";
inline constexpr std::string_view Tiktok = "Tiktok";
inline constexpr std::string_view Win = "Win";
inline constexpr std::string_view Taunt = "taunt";
inline constexpr std::string_view DogAttack = "WolfCuteAttack1";
// A tap on a kid beyond the seeker's reach: a soft "not from here".
inline constexpr std::string_view TooFar = "tooFar";
// A found kid's cry: one of three voices of its sex.
inline constexpr std::array<std::string_view, 3> GotchaMan{"gotchaMan1", "gotchaMan2", "gotchaMan3"};
inline constexpr std::array<std::string_view, 3> GotchaWoman{"gotchaWoman1", "gotchaWoman2", "gotchaWoman3"};

inline constexpr std::array kAll{Pop,          Door,         Stairs,       Shot,          Dismantle,     Footstep,
                                 Tiktok,       Win,          Taunt,        DogAttack,     GotchaMan[0],  GotchaMan[1],
                                 GotchaMan[2], GotchaWoman[0], GotchaWoman[1], GotchaWoman[2], TooFar};

}  // namespace game::effect
