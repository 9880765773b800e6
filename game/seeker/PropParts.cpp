#include "game/seeker/PropParts.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/HubCalls.h"
#include "game/seeker/Character.h"
#include "game/seeker/HintIcon.h"
#include "game/seeker/Player.h"

namespace game::props {

engine::Collider* OwnCollider(const engine::Component& prop) { return prop.object().GetComponent<engine::Collider>(); }

void EnableOwnCollider(const engine::Component& prop, bool enabled) {
  if (engine::Collider* c = OwnCollider(prop)) c->SetEnabled(enabled);
}

void ShowHint(const engine::Component& prop, bool shown) {
  // Inactive children must be searched too, or a hint once hidden could not be found to show it
  // again.
  if (HintIcon* hint = prop.object().GetComponentInChildren<HintIcon>(/*includeInactive=*/true))
    hint->object().SetActive(shown);
}

void PlayVariedEffect(std::string_view song) { hub::PlayEffect(song, 1.0f, engine::Random::Range(0.8f, 1.2f), "", 0.03f); }

namespace {
// Touch control and physics switch together. While riding, the body is kinematic and without
// gravity, so tweens can place the seeker without physics pulling it away.
void SetRide(bool riding) {
  if (Player* p = QVBehaviour::PLAYER.get()) p->IsControllable = !riding;
  Character* seeker = Seeker();
  if (engine::Rigidbody* body = seeker ? seeker->_rbCharacter.get() : nullptr) {
    body->SetKinematic(riding);
    body->SetUseGravity(!riding);
  }
}
}  // namespace

void StopPlayer() { SetRide(true); }
void StartPlayer() { SetRide(false); }

}  // namespace game::props
