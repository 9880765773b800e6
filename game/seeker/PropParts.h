#pragma once
// What the tappable props share: the collider a tap meets on the prop's own object, the
// hint icon that tells the player the prop can be tapped, and the props' sound effects.
#include "engine/core/Component.h"

#include <string_view>

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class Character;

namespace props {

// The first collider on the prop's own object (nullptr when it has none).
engine::Collider* OwnCollider(const engine::Component& prop);
void EnableOwnCollider(const engine::Component& prop, bool enabled);
// Shows or hides the first hint icon on the prop's object or below it.
void ShowHint(const engine::Component& prop, bool shown);
// A prop's effect at a pitch drawn in [0.8, 1.2].
void PlayVariedEffect(std::string_view song);
// Control and the body of the seeker during a ride: no control, kinematic, no gravity; and
// back again.
void StopPlayer();
void StartPlayer();

}  // namespace props
}  // namespace game
