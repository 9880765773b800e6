/*
 * Sends a dog to the occupied hiding spots one after another. Use, and OnClick after a rewarded
 * video, both reach Obtained, which fills the _dogSpot queue and calls GoToSpot to take its front
 * place. UpdateDog, given a kid, then drops that kid's place from the queue or moves the dog on.
 * Once the queue is empty the dog puffs away and switches off.
 */
#include "game/tools/Dog.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/OutlineMarker.h"
#include "game/core/Game.h"
#include "game/core/HubCalls.h"
#include "game/core/SoundEffects.h"
#include "game/level/Kid.h"
#include "game/level/Map.h"
#include "game/level/ResourcesManager.h"
#include "game/level/Spot.h"
#include "game/seeker/Character.h"
#include "game/seeker/Player.h"
#include "game/tools/DogSpot.h"

#include <algorithm>

namespace game {
namespace {

DogSpot* DogSpotOf(const Spot* spot) {
  return spot ? spot->object().GetComponentInChildren<DogSpot>(/*includeInactive=*/true) : nullptr;
}

}  // namespace

void Dog::Reflect(engine::Reflector<Dog>& r) {
  Item::Reflect(r);
  r.Field("_Ireward", &Dog::_Ireward)
      .Field("_isBonus", &Dog::_isBonus)
      .Field("_tween", &Dog::_tween)
      .Field("_outline", &Dog::_outline)
      .Field("_box", &Dog::_box);
  r.Operation("SfxSong", &Dog::SfxSong);
}

void Dog::Awake() {
  Item::Awake();
  if (!_box) _box = GetComponent<engine::BoxCollider>();
  if (!_isBonus) object().SetActive(false);
}

void Dog::OnDestroy() {
  // The repeating callback captures a raw `this`, so it is stopped before the dog goes.
  if (bark_) CancelInvoke(bark_);
  Item::OnDestroy();
}

void Dog::Enable(bool enable) { object().SetActive(enable); }

void Dog::Use() {
  // The repeating bark belongs to a live object: a dog copied for a bonus starts switched off.
  object().SetActive(true);
  barkKey_ = std::to_string(object().handle().index);
  bark_ = InvokeRepeating(kBarkInterval, kBarkInterval, [this] { SfxSong(); });
  if (Game* g = game(); g && g->trash) object().SetParent(g->trash.get(), /*keepWorldPose=*/true);
  Obtained();
  Enable(true);
  _isBonus = true;
}

void Dog::OnClick(const engine::RaycastHit&) {
  hub::IfRewarded([self = engine::Ref<Dog>(this)] {
    if (self) self->Obtained();
  });
}

void Dog::Obtained() {
  // With its box off the dog can no longer be hit by a click, which would fill the queue again.
  if (engine::BoxCollider* box = _box.get()) box->SetEnabled(false);
  if (_Ireward) _Ireward->SetActive(false);
  if (Player* p = player(); p && p->character) p->character->haveDog = true;
  // The queue has to be filled first: GoToSpot puts the dog away when it finds none.
  GetDogSpot();
  GoToSpot();
}

void Dog::GetDogSpot() {
  const Game* g = game();
  const Map* map = g ? g->map.get() : nullptr;
  if (!map) return;
  // Places are appended in the map's order, which becomes the order of the dog's visits.
  for (auto& ref : map->SpotOccupied()) {
    const Spot* spot = ref.get();
    if (!spot || !spot->occupied) continue;
    if (DogSpot* place = DogSpotOf(spot))
      _dogSpot.emplace_back(place);
    else
      engine::Log::Warning("Dog: hiding spot \"", spot->object().name(), "\" has no place for the dog; it is skipped");
  }
}

void Dog::Puff(const engine::Quat& rotation) {
  const ResourcesManager* catalogue = resourcesManager();
  if (!catalogue || !catalogue->fxPuff) return;
  const Game* g = game();
  engine().Instantiate(*catalogue->fxPuff.get(), transform().position(), rotation, g ? g->trash.get() : nullptr);
}

void Dog::GoToSpot() {
  if (engine::Animator* anim = _tween.get()) anim->Rebind();
  if (engine::OutlineMarker* outline = _outline.get()) outline->SetEnabled(false);
  // Places whose spot has gone (its map unloaded) are passed over.
  std::erase_if(_dogSpot, [](const engine::Ref<DogSpot>& s) { return !s; });
  if (_dogSpot.empty()) {
    Puff(engine::Quat(1, 0, 0, 0));
    _isWoofing = false;
    Enable(false);
    return;
  }
  // Made before the move, so the puff marks the position the dog is leaving.
  Puff(engine::math::FromEuler({90, 0, 0}));
  // lastSpot is where the dog stands now. From a queue of A and B the first call goes to A and
  // leaves B; the next goes to B and leaves nothing, so the one after that puts the dog away.
  if (lastSpot != _dogSpot.front()) {
    lastSpot = _dogSpot.front();
    _dogSpot.erase(_dogSpot.begin());
  }
  _isWoofing = true;
  engine::Transform& place = lastSpot->transform();
  transform().SetPosition(place.position());
  // The dog faces the parent of its place; without a parent its rotation is left alone.
  if (const engine::Object* hidingPlace = lastSpot->object().parent())
    transform().LookAt(hidingPlace->transform().position(), engine::math::kUp);
}

void Dog::UpdateDog(Kid& k) {
  DogSpot* place = DogSpotOf(k.SpotKid());
  if (!place) return;  // a spot without a place was never on the dog's list
  // With the dog at A and B and C queued, a kid from C just removes C, so the dog will not go
  // there later; a kid from A sends the dog on to B.
  if (place != lastSpot.get()) {
    std::erase_if(_dogSpot, [place](const engine::Ref<DogSpot>& s) { return s.get() == place; });
    return;
  }
  GoToSpot();
}

void Dog::SfxSong() {
  // The bark timer keeps running after the last spot, so this flag is what silences it.
  if (!_isWoofing) return;
  hub::PlayEffect(effect::DogAttack, 1.0f, engine::Random::Range(0.85f, 1.0f), &object(), kBarkReach, false, barkKey_,
                    0.03f);
}

HS_REGISTER_COMPONENT(Dog, 0)

}  // namespace game
