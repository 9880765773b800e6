#pragma once
// The ways between floors the autoplay bot may take when no hidden kid can be reached on
// the seeker's floor: the first step of a staircase going up, its last step going down, and
// the stop of a lift whose cabin waits on the seeker's floor. A tap on one starts the ride.
#include <vector>

namespace engine {
class Engine;
class Object;
}  // namespace engine
namespace game {
class Character;
}

namespace app {

// What to tap to leave the floor the seeker's feet are at (`feetY`).
std::vector<engine::Object*> FloorChanges(const engine::Engine& engine, float feetY);
// True while stairs or a lift carry the seeker (its body is kinematic): walking waits.
bool Riding(const game::Character& seeker);
// Feet heights closer than this are one floor.
inline constexpr float kSameFloor = 0.5f;

}  // namespace app
