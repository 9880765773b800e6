#pragma once
// A hidden child the seeker looks for. Placed by the kid generator, it stands at its
// placeholder under the home menu; when play starts it runs a few steps aside and takes its
// hiding spot in the spot's posture, then taunts the seeker at shrinking intervals. Tapped
// while hidden it cries out, turns to the seeker and vanishes in a puff 2 s later.
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "game/core/Game.h"
#include "game/core/IInteractable.h"
#include "game/core/QVBehaviour.h"
#include "game/persistence/KidSate.h"

#include <cstdint>
#include <functional>

namespace engine {
class Animator;
class Texture;
}  // namespace engine

namespace game {

class Spot;

class Kid : public QVBehaviour, public IInteractable {
  HS_COMPONENT(Kid)
public:
  // Which way the kid runs off when play starts, seen from the kid.
  enum class RunDirection : int32_t { Right = 0, Left = 1, Random = 2 };

  // Seconds the kids run to their spots when play starts; the seeker covers its eyes as
  // long, and Character::TIME_TO_HIDE names this same value.
  static inline float TIME_TO_HIDE = 3.0f;
  static constexpr float TIME_TO_VANISH = 2.0f;  // seconds between being found and the puff
  static constexpr float RUN_DISTANCE = 3.0f;    // world units run aside when play starts
  static constexpr float TAUNT_SPREAD = 10.0f;   // a taunt gap is currentTime +- this
  static constexpr float TAUNT_STEP = 20.0f;     // currentTime shrinks by this while >= _max

  // Voice of the kid (set per model).
  bool _isMan = false;
  // The first animation controller below the kid, taken when the kid is created.
  engine::Ref<engine::Animator> _animator;
  // Portrait on the slate (set per model), and its faces once found: surprised while the
  // check mark is stamped, laughing after it. An empty face keeps the portrait.
  engine::ResourceRef<engine::Texture> kidSprite;
  engine::ResourceRef<engine::Texture> kidSpriteSurprised;
  engine::ResourceRef<engine::Texture> kidSpriteLaughing;
  // True from the moment the kid takes its spot until it is found.
  bool _isHidden = false;
  engine::Ref<Spot> _hideOut;
  RunDirection runDirection = RunDirection::Right;
  // The kid's record; each model carries one whose skinId is its catalogue index.
  KidSate kidSate;
  // Pitch of its taunts, drawn when the kid starts.
  float pitch = 1.0f;
  // While currentTime is at or above this, each taunt shortens the next gap.
  float _max = 40.0f;
  // Centre of the next taunt gap, in seconds.
  float currentTime = 90.0f;

  // Gives the kid its spot and record: the stored spot of a restored record, or a random
  // free one (whose index goes into kidSate, and the record into the map's) for a fresh
  // kid. False (logged) when no spot could be given.
  bool SetKid(bool found, bool restored);
  // Listener of the game state: on Playing, runs off, hides and starts taunting.
  void Activate(Game::States newState);
  // Runs in a straight line to `worldPos` over TIME_TO_HIDE, then `onComplete`.
  void RunTo(const engine::Vec3& worldPos, std::function<void()> onComplete);
  // Takes the hiding posture at `spot`.
  void Hide(Spot* spot);
  // One taunt; schedules the next.
  void PlayTauntInTime();
  void OnClick(const engine::RaycastHit& clickInfo) override;
  Spot* SpotKid() const;

  void Awake() override;
  void Start() override;

  static void Reflect(engine::Reflector<Kid>& r);

private:
  // The unit direction the kid runs off in (zero for an unknown direction).
  engine::Vec3 RunOffDirection() const;
  void ScheduleTaunt();
  void Vanish();
};

}  // namespace game
