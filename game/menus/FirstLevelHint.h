#pragma once
// What teaches a new player on the first level: a finger drags across the screen ("drag to
// look around and walk") until the player has steered the seeker once, then taps ("tap a
// kid to find them") until the first kid of the map is found. It shows only while the
// player has control, so it never stands over the count or the slate, and it takes no
// touch.
#include "engine/core/Ref.h"
#include "game/core/QVBehaviour.h"

namespace engine {
class Object;
class RectTransform;
}  // namespace engine

namespace game {

class FirstLevelHint : public QVBehaviour {
  HS_COMPONENT(FirstLevelHint)
public:
  enum class Step { None, Drag, Tap };

  // The drag's line and caption, the tap's caption, the finger that plays both, and the
  // ring the tap sends out.
  engine::Ref<engine::Object> gDrag;
  engine::Ref<engine::Object> gTap;
  engine::Ref<engine::RectTransform> finger;
  engine::Ref<engine::RectTransform> ring;
  // How far the finger travels either side of its middle, in canvas units.
  float dragSpan = 190.0f;

  static constexpr float kDragCycle = 2.2f;  // seconds of one drag, lift and rest
  static constexpr float kTapCycle = 1.4f;   // seconds of one tap and rest

  // What the hint teaches: on level 1 the drag until the player has steered, then the tap
  // until a kid is found; nothing on any other level.
  static Step StepFor(int level, bool steered, bool kidFound);
  // The finger's offset from its middle (x) and its press (0 up, 1 down) `t` seconds into
  // the drag's cycle.
  static float DragOffset(float t);
  static float DragPress(float t);

  void OnEnable() override;
  void LateUpdate() override;

  static void Reflect(engine::Reflector<FirstLevelHint>& r);

private:
  Step Current() const;
  void Show(Step step);
  void Animate(Step step);

  int steeredAtStart_ = 0;
  Step shown_ = Step::None;
  float time_ = 0;
};

}  // namespace game
