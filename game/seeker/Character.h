#pragma once
// The seeker: a physics body seen through a first-person camera, with animated hands in
// front of it. The touch controls walk it and turn it; props walk it along scripted moves;
// a tap becomes a ray from the camera that reaches the tapped prop and records a found kid.
// When play starts it covers its eyes for TIME_TO_HIDE while the kids run off. The right
// hand carries the torch, the compass and the stick; both hands wear the selected skin.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "game/core/Game.h"
#include "game/core/QVBehaviour.h"
#include "game/level/Kid.h"

#include <functional>

namespace engine {
class Animator;
class AnimatorController;
class Rigidbody;
struct RaycastHit;
class Transform;
}  // namespace engine

namespace game {

class Skin;

// Where a tap's ray landed and what came of it, for what the player sees and hears.
struct TapLanding {
  engine::Vec3 point{0, 0, 0};  // the first thing the ray met, in reach or beyond
  bool inReach = false;         // within the seeker's reach: the tap acted on it
  bool kidOutOfReach = false;   // a hidden kid too far away to be found
};

class Character : public QVBehaviour {
  HS_COMPONENT(Character)
public:
  // Seconds the seeker keeps its eyes covered when play starts: the kids' running time.
  static inline float& TIME_TO_HIDE = Kid::TIME_TO_HIDE;

  // Horizontal speed, world units per second, at a movement ratio of 1.
  float movementSpeed = 3.0f;
  // Length of the tap ray, world units.
  float maxInteractionDistance = 2.0f;
  engine::ResourceRef<engine::AnimatorController> _controllerSimple;
  engine::ResourceRef<engine::AnimatorController> _controllerWithTorche;
  engine::Ref<engine::Object> _torche;
  engine::Ref<engine::Object> _compass;
  bool _haveCompass = false;
  engine::Ref<engine::Object> _stick;
  bool _haveStick = false;
  // Set once a dog has been obtained; decides whether finds are reported to the dog.
  bool haveDog = false;
  engine::Ref<engine::Rigidbody> _rbCharacter;
  // The hands' animation controller; every hand parameter is set on it.
  engine::Ref<engine::Animator> _animator;
  // The current hand models; the torch, compass and stick are children of the right one.
  engine::Ref<Skin> curHandL;
  engine::Ref<Skin> curHandR;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Object> selfCollider;
  engine::Ref<engine::Object> secondCollider;

  engine::Object* Torche() const { return _torche.get(); }
  engine::Object* Compass() const { return _compass.get(); }
  bool HaveCompass() const { return _haveCompass; }
  engine::Object* Stick() const { return _stick.get(); }
  bool HaveStick() const { return _haveStick; }
  float MaxInteractionDistance() const { return maxInteractionDistance; }

  // How far a tap's ray looks to show where it landed; only a hit within reach acts.
  static constexpr float kTapSightDistance = 100.0f;
  // Raised after every tap whose ray meets something within sight, once the tap has acted.
  engine::Event<const TapLanding&> onTapLanded;

  // Walks along the seeker's forward direction at `ratioMovement` (in [-1, 1]) of full speed.
  void Move(float ratioMovement);
  // Walks along the horizontal part of `direction`; the vertical velocity is kept.
  void Move(float ratioMovement, const engine::Vec3& direction);
  // Stops dead, the vertical velocity included.
  void StopMoving();
  // A scripted move: control is off while the seeker turns to `rotation` (Euler degrees;
  // its own pitch is kept) and moves to `worldPos` over `moveTime`; control comes back
  // just before `onComplete`.
  void MoveTo(const engine::Vec3& worldPos, const engine::Vec3& rotation, float moveTime,
              std::function<void()> onComplete);
  // A completed tap at `fingerPos` (screen pixels): the ray from the camera reaches the
  // tapped prop, then records the kid it belongs to, if any; where it landed is told to
  // onTapLanded, reached or not.
  void Interact(const engine::Vec2& fingerPos);
  // What a tap does once its ray has hit `hit.object`: the first tap receiver on it or
  // above it reacts, then the kid it belongs to, if any, is found.
  void InteractWith(const engine::RaycastHit& hit);
  // Marks the kid's record found, saves the map's records, then ticks it on the slate.
  void KidFound(Kid& k);
  // Covers (or uncovers) the eyes; control goes with it.
  void HideView(bool hide);
  // From the start of play's count until it ends (HideView), the eyes are covered.
  bool EyesCovered() const { return eyesCovered_; }
  // Seconds of the count still to run, 0 when the eyes are not covered: read from the
  // delayed call that ends the count, so it follows pauses and any TIME_TO_HIDE.
  float HidingTimeLeft() const;
  // While held, the count stands still (what is put before the player over it waits for an
  // answer: the tool offer); released, it runs on from where it stood.
  void HoldCount(bool hold);
  bool CountHeld() const { return countHeld_; }
  void GetCompass();
  void GetStick();
  // Animation event of the walk.
  void footStep();
  // Rebuild the hands from the selected skin (the left hand, then the right one).
  void OnChangeHandL();
  void OnChangeHandR();
  // At start the hands put on the stored skin, when they are not wearing it already.
  void WearStoredSkin();
  // Gravity of the seeker's body: off while a map scene is loading.
  void SetGravity(bool gravity);
  bool gravity() const { return gravity_; }
  // Puts the outline renderer on the seeker camera's object.
  void InitHighlight();

  // Shows or hides the compass (stick) model, only while it is held.
  void ShowCompass(bool show);
  void ShowStick(bool show);

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  static void Reflect(engine::Reflector<Character>& r);

  // Outline renderer settings of the seeker camera.
  static constexpr float kHighlightFillOpacity = 0.1f;
  static constexpr int kHighlightBlurIterations = 4;
  static constexpr float kHighlightBlurMinSpread = 0.5f;
  static constexpr float kHighlightBlurSpread = 0.2f;
  static constexpr float kHighlightBlurIntensity = 0.4f;

private:
  void OnGameStateChanged(Game::States newState);
  // Ends a walk or a ride a prop had begun: the seeker stays where it is, walking again.
  void EndScriptedMove();
  void RebindHands();
  // The hand model of the selected skin, copied into `oldHand`'s place under the hands'
  // animation object; the old hand is destroyed at once. Nullptr when no skin is available.
  Skin* ReplaceHand(Skin* oldHand, const char* name);
  void SetAnimBool(const char* name, bool value);
  bool gravity_ = true;
  bool eyesCovered_ = false;
  void StartCount(float seconds);
  uint64_t countEnd_ = 0;  // the delayed call that uncovers the eyes
  bool countHeld_ = false;
  float heldLeft_ = 0;
};

}  // namespace game
