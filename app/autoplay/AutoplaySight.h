#pragma once
// What the autoplay bot reads of the seeker and the kids: the seeker and its camera, yaw
// angles, and where on a kid a tap from some eye point may aim. Shared by its planning
// (where to stand), walking (which way to turn) and tapping (where to touch).
#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class Camera;
class Object;
}
namespace game {
class Character;
class Kid;
class Map;
class Player;
}  // namespace game

namespace app {

game::Player* ThePlayer();
engine::Camera* SeekerCamera();

float Degrees(float radians);
// An angle brought into [-180, 180).
float Wrap180(float degrees);
// Yaw of a horizontal direction: 0 along +Z, positive towards +X.
float YawOf(const engine::Vec3& direction);

// The layers a tap's ray may hit (the seeker's own and the ignored ones left out).
uint32_t TapMask();

// Where on a target (a kid, a prop) a tap may aim: the centre of each of its colliders and
// along the axis of each capsule.
std::vector<engine::Vec3> AimPoints(const engine::Object& target);
// Where to aim from `eye` so that a tap reaches `target`: a point in the view band of the
// camera's pitch once the seeker faces it, with nothing in between.
std::optional<engine::Vec3> AimFrom(const engine::Vec3& eye, const engine::Object& target, const game::Character& seeker,
                                    uint32_t tapMask);

// How many of the map's kids have been found.
int CountFound(const game::Map& map);
// The kids still to find, in the map's order.
std::vector<game::Kid*> Hidden(const game::Map& map);

}  // namespace app
