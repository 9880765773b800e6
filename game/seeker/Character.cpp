#include "game/seeker/Character.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/OutlineHighlighter.h"
#include "game/core/Cam.h"
#include "game/core/HubCalls.h"
#include "game/core/IInteractable.h"
#include "game/core/SoundEffects.h"
#include "game/level/Kid.h"
#include "game/level/Map.h"
#include "game/level/ResourcesManager.h"
#include "game/level/Skin.h"
#include "game/seeker/Player.h"
#include "game/level/ISlate.h"
#include "game/seeker/IDog.h"
#include "game/seeker/IInGameMenu.h"

namespace game {

namespace {

// The first tap receiver on `object` or above it.
IInteractable* FindInteractable(engine::Object& object) {
  // The search starts at the object itself, so the nearest receiver wins and a collider on a child
  // part still reaches the prop above it.
  for (engine::Object* o = &object; o; o = o->parent())
    for (auto& c : o->components())
      if (auto* receiver = dynamic_cast<IInteractable*>(c.get())) return receiver;
  return nullptr;
}

// A kid counts when a tap finds it, once: one already found, or still running to its spot,
// refuses the tap.
bool WaitsToBeFound(const Kid* kid) { return kid && kid->_isHidden && !kid->kidSate.haveBeenFound; }

// The kid the hit collider belongs to, if any.
Kid* KidHit(const engine::RaycastHit& hit) {
  engine::Object* tapped = hit.object.get();
  return tapped ? tapped->GetComponentInParent<Kid>() : nullptr;
}

void SetShown(const engine::Ref<engine::Object>& model, bool shown) {
  if (engine::Object* o = model.get()) o->SetActive(shown);
}

}  // namespace

void Character::Reflect(engine::Reflector<Character>& r) {
  QVBehaviour::Reflect(r);
  r.Field("movementSpeed", &Character::movementSpeed)
      .Field("maxInteractionDistance", &Character::maxInteractionDistance)
      .Field("_controllerSimple", &Character::_controllerSimple)
      .Field("_controllerWithTorche", &Character::_controllerWithTorche)
      .Field("_torche", &Character::_torche)
      .Field("_compass", &Character::_compass)
      .Field("_stick", &Character::_stick)
      .Field("haveDog", &Character::haveDog)
      .Field("curHandL", &Character::curHandL)
      .Field("curHandR", &Character::curHandR)
      .Field("animator", &Character::animator)
      .Field("selfCollider", &Character::selfCollider)
      .Field("secondCollider", &Character::secondCollider);
  r.Operation("footStep", &Character::footStep)
      .Operation("GetCompass", &Character::GetCompass)
      .Operation("GetStick", &Character::GetStick)
      .Operation("OnChangeHandL", &Character::OnChangeHandL);
}

void Character::Awake() {
  // The seeker may be the first of the main scene to wake: the camera must be known here.
  QVBehaviour::Awake();
  _rbCharacter = GetComponent<engine::Rigidbody>();
  _animator = GetComponentInChildren<engine::Animator>(/*includeInactive=*/true);
  if (!_rbCharacter) engine::Log::Warning("Character \"", object().name(), "\": no Rigidbody; it cannot walk");
  InitHighlight();
  SetShown(_compass, false);
  SetShown(_stick, false);
  SetShown(_torche, false);
}

void Character::Start() {
  if (Game* g = game()) g->onStateChange.AddListener(this, [this](Game::States s) { OnGameStateChanged(s); });
  WearStoredSkin();
}

void Character::WearStoredSkin() {
  const ResourcesManager* catalogue = resourcesManager();
  const Skin* selected = catalogue ? catalogue->GetSkin() : nullptr;
  // Matching labels skip the rebuild. One call is enough for both hands, as OnChangeHandL goes on
  // to the right one.
  if (selected && curHandL && curHandL->label != selected->label) OnChangeHandL();
}

void Character::InitHighlight() {
  engine::Camera* camera = CAM ? CAM->qvCamera.get() : nullptr;
  if (!camera) {
    engine::Log::Warning("Character: no seeker camera (CAM.qvCamera); no outlines will be drawn");
    return;
  }
  engine::Object& holder = camera->object();
  auto* outline = holder.GetComponent<engine::OutlineHighlighter>();
  // A renderer already on the camera is reused, so calling this again adds no second one.
  if (!outline) outline = &holder.AddComponent<engine::OutlineHighlighter>();
  outline->fillOpacity = kHighlightFillOpacity;
  outline->blurIterations = kHighlightBlurIterations;
  outline->blurMinSpread = kHighlightBlurMinSpread;
  outline->blurSpread = kHighlightBlurSpread;
  outline->blurIntensity = kHighlightBlurIntensity;
}

void Character::OnGameStateChanged(Game::States newState) {
  if (newState != Game::States::Playing) {
    countHeld_ = false;
    EndScriptedMove();
    RebindHands();
    return;
  }
  // The count: eyes covered while the kids run off, then control and the buttons return.
  HideView(true);
  if (countHeld_)
    heldLeft_ = TIME_TO_HIDE;
  else
    StartCount(TIME_TO_HIDE);
}

void Character::StartCount(float seconds) {
  countEnd_ = InvokeCallback(seconds, [this] {
    if (Game* g = game())
      if (IInGameMenu* menu = g->menuGame.As<IInGameMenu>()) menu->DisplayButtons(true);
    HideView(false);
  });
}

void Character::HoldCount(bool hold) {
  if (hold == countHeld_) return;
  countHeld_ = hold;
  engine::Scheduler& scheduler = engine().scheduler();
  if (hold) {
    // Held before play starts, the whole count waits; held during it, what is left.
    heldLeft_ = eyesCovered_ ? scheduler.TimeLeft(countEnd_).value_or(0.0f) : TIME_TO_HIDE;
    scheduler.Cancel(countEnd_);
    return;
  }
  const Game* g = game();
  if (eyesCovered_ && g && g->state() == Game::States::Playing) StartCount(heldLeft_);
}

void Character::EndScriptedMove() {
  // Stairs and lifts carry the seeker with tweens whose callbacks hand it back; those die
  // with their map, so leaving play takes it back here: under the player, its body free.
  engine::tween::Kill(object().handle());
  Player* p = player();
  if (p && object().parent() != &p->object()) object().SetParent(&p->object(), /*keepWorldPose=*/true);
  if (engine::Rigidbody* rb = _rbCharacter.get()) {
    rb->SetKinematic(false);
    rb->SetUseGravity(gravity_);
  }
}

void Character::HideView(bool hide) {
  eyesCovered_ = hide;
  SetAnimBool("HideEyes", hide);
  // MoveTo writes the same control flag, so whichever of the two writes last decides.
  if (Player* p = player()) p->IsControllable = !hide;
  if (hide) hub::PlayEffect(effect::Tiktok, 1.0f, "", 0.03f);
}

float Character::HidingTimeLeft() const {
  if (!eyesCovered_) return 0;
  if (countHeld_) return heldLeft_;
  return engine::Engine::Get().scheduler().TimeLeft(countEnd_).value_or(0.0f);
}

void Character::FixedUpdate() {
  if (hub::AdOnScreen()) return;
  // Contacts never spin the seeker.
  if (engine::Rigidbody* rb = _rbCharacter.get()) {
    rb->SetAngularVelocity(engine::Vec3(0));
    rb->SetInertiaTensorRotation(engine::Quat(1, 0, 0, 0));
  }
}

void Character::Update() {
  if (hub::AdOnScreen()) return;
  const Game* g = game();
  if (!g || g->state() != Game::States::Home) return;
  // Tools never survive a return to the home screen.
  if (_haveCompass) {
    SetShown(_compass, false);
    SetAnimBool("WithCompass", false);
    _haveCompass = false;
  }
  if (_haveStick) {
    SetShown(_stick, false);
    SetAnimBool("WithStick", false);
    _haveStick = false;
  }
}

void Character::Move(float ratioMovement) { Move(ratioMovement, transform().forward()); }

void Character::Move(float ratioMovement, const engine::Vec3& direction) {
  if (engine::Rigidbody* rb = _rbCharacter.get()) {
    const float vy = rb->velocity().y;  // falling goes on while walking
    const float speed = ratioMovement * movementSpeed;
    // The direction is not normalised, so its horizontal length scales the speed. A ratio of 0.5
    // at movementSpeed 3 gives 1.5, and a direction with x 0.6 and z 0.8 then yields velocities of
    // 0.9 and 1.2.
    rb->SetVelocity({direction.x * speed, vy, direction.z * speed});
  }
  SetAnimBool("Walk", true);
}

void Character::StopMoving() {
  SetAnimBool("Walk", false);
  if (engine::Rigidbody* rb = _rbCharacter.get()) rb->SetVelocity(engine::Vec3(0));
}

void Character::MoveTo(const engine::Vec3& worldPos, const engine::Vec3& rotation, float moveTime,
                       std::function<void()> onComplete) {
  if (Player* p = player()) p->IsControllable = false;
  const float pitch = transform().eulerAngles().x;  // in [0, 360)
  engine::tween::Rotate(transform(), {pitch, rotation.y, rotation.z}, moveTime);
  // Control returns when the move ends, not the turn; both are given the same moveTime. The
  // callback looks the player up afresh instead of holding on to the seeker.
  engine::tween::Move(transform(), worldPos, moveTime).OnComplete([onComplete = std::move(onComplete)] {
    if (Player* p = PLAYER.get()) p->IsControllable = true;
    if (onComplete) onComplete();
  });
}

void Character::Interact(const engine::Vec2& fingerPos) {
  engine::Camera* camera = CAM ? CAM->qvCamera.get() : nullptr;
  if (!camera) {
    engine::Log::Warning("Character: a tap with no seeker camera (CAM.qvCamera)");
    return;
  }
  const engine::Ray ray = camera->ScreenPointToRay(fingerPos);
  // The mask is inverted: the ray can hit every layer except these two.
  const uint32_t mask = ~engine::Layers::Mask({"Player", "InteractIgnored"});
  engine::RaycastHit hit;
  // One cast past the reach: its first hit is the one a cast of the reach alone would meet.
  if (!engine::Physics::Raycast(ray.origin, ray.direction, kTapSightDistance, mask, hit)) return;
  // The bound is inclusive. With a reach of 2, a hit at 2.0 acts on the prop, while one at 2.5
  // only reports whether a waiting kid is there. The point is copied before the prop reacts, so
  // listeners get where the ray landed whatever the tap changed.
  TapLanding landing{.point = hit.point, .inReach = hit.distance <= maxInteractionDistance};
  if (landing.inReach)
    InteractWith(hit);
  else
    landing.kidOutOfReach = WaitsToBeFound(KidHit(hit));
  onTapLanded.Invoke(landing);
}

void Character::InteractWith(const engine::RaycastHit& hit) {
  engine::Object* tapped = hit.object.get();
  if (!tapped) return;

  // Taken before the prop reacts, which may change the tree; checked again after.
  const engine::Ref<Kid> kid = KidHit(hit);
  // Only a change from hidden to not hidden during OnClick counts as a find. The earlier state
  // must be read first, because the kid's own reaction is what clears _isHidden.
  const bool wasHidden = WaitsToBeFound(kid.get());
  if (IInteractable* receiver = FindInteractable(*tapped)) receiver->OnClick(hit);
  if (Kid* k = kid.get(); k && wasHidden && !k->_isHidden) KidFound(*k);
}

void Character::KidFound(Kid& k) {
  if (engine::Animator* a = _animator.get()) a->SetTrigger("Find");
  k.kidSate.haveBeenFound = true;

  Game* g = game();
  Map* map = g ? g->map.get() : nullptr;
  if (!map) {
    engine::Log::Error("Character: a kid was found with no current map; the find is not recorded");
    return;
  }
  // The map stores the record before the slate may take the player elsewhere.
  const int index = map->MarkKidFound(k.kidSate);
  if (index < 0) {
    engine::Log::Error("Character: kid \"", k.object().name(), "\" hides at spot ", k.kidSate.spotId,
                       ", which no record of the map names; the find is not recorded");
    return;
  }
  if (ISlate* slate = g->menuArdoise.As<ISlate>()) slate->AddChildFound(index);
  // Every dog hears of it: an offer never taken has no places and ignores it.
  if (haveDog)
    for (IDog* dog : engine().FindObjectsOfType<IDog>()) dog->UpdateDog(k);
}

void Character::GetCompass() {
  _haveCompass = true;
  SetShown(_compass, true);
  SetAnimBool("WithCompass", true);
}

void Character::GetStick() {
  _haveStick = true;
  SetShown(_stick, true);
  SetAnimBool("WithStick", true);
}

void Character::ShowCompass(bool show) {
  if (_haveCompass) SetShown(_compass, show);
}

void Character::ShowStick(bool show) {
  if (_haveStick) SetShown(_stick, show);
}

void Character::footStep() { hub::PlayEffect(effect::Footstep, 0.5f, engine::Random::Range(0.3f, 1.8f), "", 0.03f); }

Skin* Character::ReplaceHand(Skin* oldHand, const char* name) {
  const ResourcesManager* catalogue = resourcesManager();
  Skin* model = catalogue ? catalogue->GetSkin() : nullptr;
  if (!model) {
    engine::Log::Error("Character: no hand skin in the catalogue; the hands stay as they are");
    return nullptr;
  }
  if (!oldHand) {
    engine::Log::Error("Character: no current hand to replace with ", name);
    return nullptr;
  }
  engine::Object& old = oldHand->object();
  // Chosen while the old hand still exists, because without an animator the new hand goes under
  // the old one's parent.
  engine::Object* holder = _animator ? &_animator->object() : old.parent();
  // A child of the old hand takes its placement; under the animation object it keeps it.
  engine::Object* copy = engine().Instantiate(model->object(), &old);
  if (!copy) return nullptr;
  // The copy was created as a child of the old hand and has to leave it before that object is
  // destroyed.
  copy->SetParent(holder, /*keepWorldPose=*/true);
  copy->SetName(name);
  // The caller's pointer to the old hand is dead from here on, so the caller must store the
  // returned skin in its place.
  engine().DestroyImmediate(&old);
  Skin* skin = copy->GetComponent<Skin>();
  if (!skin) engine::Log::Error("Character: the skin copy lost its Skin component");
  return skin;
}

// The left hand goes first, and if it cannot be replaced the right one is left alone too, so a
// missing skin does not produce a mismatched pair.
void Character::OnChangeHandL() {
  Skin* hand = ReplaceHand(curHandL.get(), "HandL");
  if (!hand) return;
  curHandL = hand;
  // The animator was bound to the model just destroyed, so it is bound again to pick up the new
  // one.
  RebindHands();
  OnChangeHandR();
}

void Character::OnChangeHandR() {
  // The tools leave the hand while it is replaced, keeping their place in the world.
  const engine::Ref<engine::Object> tools[] = {_torche, _compass, _stick};
  // The tools are children of the right hand, which ReplaceHand destroys at once; left there, they
  // would go with it.
  for (auto& tool : tools)
    if (tool) tool->SetParent(nullptr, /*keepWorldPose=*/true);

  Skin* hand = ReplaceHand(curHandR.get(), "HandR");
  if (hand) curHandR = hand;
  // When no skin was available, curHandR still names the old hand and the tools go back to it.
  if (Skin* holder = curHandR.get())
    for (auto& tool : tools)
      if (tool) tool->SetParent(&holder->object(), /*keepWorldPose=*/true);
  if (hand) InvokeCallback(1.0f, [this] { RebindHands(); });
}

void Character::RebindHands() {
  if (engine::Animator* a = _animator.get()) a->Rebind();
}

void Character::SetGravity(bool gravity) {
  // Remembered even without a body, so gravity() reports the last value asked for.
  gravity_ = gravity;
  if (engine::Rigidbody* rb = _rbCharacter.get()) rb->SetUseGravity(gravity);
}

void Character::SetAnimBool(const char* name, bool value) {
  // Without an animator this does nothing, so walking and covering the eyes still work for a
  // seeker with no animated hands.
  if (engine::Animator* a = _animator.get()) a->SetBool(name, value);
}

HS_REGISTER_COMPONENT(Character, 0)

}  // namespace game
