#include "game/level/Kid.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/render/Texture.h"
#include "game/core/HubCalls.h"
#include "game/core/SoundEffects.h"
#include "game/level/Map.h"
#include "game/level/ResourcesManager.h"
#include "game/level/Spot.h"
#include "game/persistence/DataManager.h"
#include "game/core/IPlayer.h"

#include <string_view>

namespace game {
namespace {

// Turns `t` to face `point` seen at its own height, so the kid stays upright.
void FaceLevel(engine::Transform& t, const engine::Vec3& point) {
  const engine::Vec3 from = t.position();
  const engine::Vec3 level(point.x, from.y, point.z);
  // A point straight above or below leaves no level direction to look in, so the rotation is kept.
  if (glm::length(level - from) > 1e-4f) t.LookAt(level);
}

}  // namespace

void Kid::Reflect(engine::Reflector<Kid>& r) {
  QVBehaviour::Reflect(r);
  r.Field("_isMan", &Kid::_isMan)
      .Field("kidSprite", &Kid::kidSprite)
      .Field("kidSpriteSurprised", &Kid::kidSpriteSurprised)
      .Field("kidSpriteLaughing", &Kid::kidSpriteLaughing)
      .Field("_isHidden", &Kid::_isHidden)
      .Field("_hideOut", &Kid::_hideOut)
      .Field("runDirection", &Kid::runDirection)
      .Field("kidSate", &Kid::kidSate)
      .Field("pitch", &Kid::pitch)
      .Field("_max", &Kid::_max)
      .Field("currentTime", &Kid::currentTime);
}

void Kid::Awake() {
  QVBehaviour::Awake();
  _animator = GetComponentInChildren<engine::Animator>(/*includeInactive=*/true);
}

void Kid::Start() {
  if (engine::Animator* a = _animator.get()) {
    // One idle expression among the clips the first layer plays now.
    a->SetInteger("Expression", engine::Random::Range(0, a->CurrentClipCount(0) + 1));
  }
  pitch = engine::Random::Range(0.7f, 1.3f);
  if (Game* g = game()) g->onStateChange.AddListener(this, [this](Game::States s) { Activate(s); });
}

bool Kid::SetKid(bool found, bool restored) {
  Map* map = GAME ? GAME->map.get() : nullptr;
  if (!map) {
    engine::Log::Error("Kid \"", object().name(), "\": no map to hide in");
    return false;
  }
  // Whether a record came back is the generator's to say: the store may hold records that
  // are not this map's or that name nothing here, and then the kid is placed afresh.
  if (restored) {
    Spot* spot = map->GetSpotFromSave(kidSate.spotId);
    if (!spot) {
      engine::Log::Error("Kid \"", object().name(), "\": the stored spot ", kidSate.spotId, " is not in this map (",
                         map->_spots.size(), " spots)");
      return false;
    }
    _hideOut = spot;
    spot->occupied = !found;
  } else {
    auto [spot, index] = map->GetRandomSpot();
    if (!spot) return false;  // logged by the map
    _hideOut = spot;
    kidSate.spotId = index;
    map->AddKidSate(kidSate);
  }
  map->addKidInSpot(_hideOut.get());
  return true;
}

void Kid::Activate(Game::States newState) {
  if (newState != Game::States::Playing) return;
  // From x = 5 with direction (1, 0, 0), the target is x = 5 + 3 = 8.
  const engine::Vec3 target = transform().position() + RUN_DISTANCE * RunOffDirection();
  // The spot is read when the run ends, so one destroyed meanwhile arrives as null, which Hide
  // handles.
  RunTo(target, [this] { Hide(_hideOut.get()); });
  ScheduleTaunt();
}

engine::Vec3 Kid::RunOffDirection() const {
  const engine::Vec3 right = transform().right();
  switch (runDirection) {
    case RunDirection::Right: return -right;
    case RunDirection::Left: return right;
    case RunDirection::Random: return engine::Random::Range(-1.0f, 1.0f) >= 0 ? right : -right;
  }
  // The target then equals the current position: the kid runs in place and still hides afterwards.
  return engine::Vec3(0);
}

void Kid::RunTo(const engine::Vec3& worldPos, std::function<void()> onComplete) {
  if (engine::Animator* a = _animator.get()) a->SetTrigger("Run");
  FaceLevel(transform(), worldPos);
  // The tween belongs to this kid's object: it ends, without its callback, with the kid.
  engine::tween::Move(transform(), worldPos, TIME_TO_HIDE)
      .SetEase(engine::Ease::Linear)
      .OnComplete(std::move(onComplete));
}

void Kid::Hide(Spot* spot) {
  if (!spot) {
    engine::Log::Error("Kid \"", object().name(), "\": no hiding spot; it stays where it ran to");
    return;
  }
  if (engine::Animator* a = _animator.get()) a->SetInteger("Hide", static_cast<int>(spot->hide));
  // The run only leads aside; the kid jumps from there to the spot in one step.
  transform().SetPositionAndRotation(spot->transform().position(), spot->transform().rotation());
  // The spot now belongs to the level in progress: it goes with the next map load.
  if (Game* g = game(); g && g->trash) spot->object().SetParent(g->trash.get(), /*keepWorldPose=*/true);
  spot->object().SetActive(true);
  _isHidden = true;
}

void Kid::ScheduleTaunt() {
  // With the default 90 the first gap is 80 to 100 seconds, counted from the start of the run.
  const float delay = engine::Random::Range(currentTime - TAUNT_SPREAD, currentTime + TAUNT_SPREAD);
  InvokeCallback(delay, [this] { PlayTauntInTime(); });
}

void Kid::PlayTauntInTime() {
  hub::PlayEffect(effect::Taunt, 0.9f, pitch, &object(), 100.0f, false, "", 0.03f);
  // With the defaults the centre goes 90, 70, 50, 30 and stays there, as 30 is below 40.
  // Shortening comes before ScheduleTaunt so that the very next gap uses it.
  if (currentTime >= _max) currentTime -= TAUNT_STEP;
  ScheduleTaunt();
}

void Kid::OnClick(const engine::RaycastHit&) {
  if (!_isHidden) return;
  const auto& voices = _isMan ? effect::GotchaMan : effect::GotchaWoman;
  const std::string_view song = voices[engine::Random::Range(0, static_cast<int>(voices.size()))];
  hub::PlayEffect(song, 1.0f, engine::Random::Range(0.8f, 1.2f), "", 0.03f);
  _isHidden = false;
  if (IPlayer* p = PLAYER.As<IPlayer>())
    if (const engine::Transform* seeker = p->SeekerTransform()) FaceLevel(transform(), seeker->position());
  if (engine::Animator* a = _animator.get()) a->SetTrigger("Found");
  if (Spot* spot = _hideOut.get()) spot->occupied = false;
  InvokeCallback(TIME_TO_VANISH, [this] { Vanish(); });
}

void Kid::Vanish() {
  ResourcesManager* catalogue = resourcesManager();
  if (catalogue && catalogue->fxPuff) {
    Game* g = game();
    // Parented to the trash rather than to the kid, so the puff is not destroyed along with it.
    engine().Instantiate(*catalogue->fxPuff.get(), transform().position(), engine::Quat(1, 0, 0, 0),
                         g ? g->trash.get() : nullptr);
  }
  // Destroying the whole object also ends the pending taunt call.
  engine().Destroy(&object());
}

Spot* Kid::SpotKid() const { return _hideOut.get(); }

HS_REGISTER_COMPONENT(Kid, 0)

}  // namespace game
