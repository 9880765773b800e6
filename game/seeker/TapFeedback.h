#pragma once
// What the player sees and hears of a tap during play. A ring spreads from the point the
// tap's ray landed on and fades in a fraction of a second, following that point while the
// view turns; its open middle leaves the tapped kid in view. When the ray met a hidden kid
// beyond the seeker's reach, "Get closer!" shows for a moment with a soft sound, so a new
// player learns the rule from the first tap across a room; it stands above or below the
// tap, away from the kid. Both go when play ends.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/Game.h"
#include "game/core/QVBehaviour.h"

#include <utility>
#include <vector>

namespace engine {
class Graphic;
class RectTransform;
}  // namespace engine

namespace game {

struct TapLanding;

class TapFeedback : public QVBehaviour {
  HS_COMPONENT(TapFeedback)
public:
  // The ring (a widget whose graphics fade together) and the hint's panel with its text.
  engine::Ref<engine::RectTransform> gRing;
  engine::Ref<engine::Object> gHint;
  // Seconds the ring spreads and fades; its size in canvas units at the start and the end.
  float ringTime = 0.45f;
  float ringStartSize = 60.0f;
  float ringEndSize = 180.0f;
  // Seconds the hint stays on screen, the last `hintFadeTime` of them fading out.
  float hintTime = 1.6f;
  float hintFadeTime = 0.35f;
  float hintVolume = 0.6f;
  // Heights (fractions of the screen) the hint may stand at: the one farther from the tap,
  // so the kid it speaks of stays in view.
  float hintHighSlot = 0.72f;
  float hintLowSlot = 0.3f;
  // Taps in quick succession sound the hint once per interval.
  static constexpr float kHintSoundInterval = 0.25f;

  // Shows where a tap landed, and the hint when it met a kid out of reach.
  void Show(const TapLanding& landing);
  // Takes both off the screen at once.
  void HideAll();

  bool ringShown() const { return ringAge_ >= 0; }
  const engine::Vec3& ringPoint() const { return ringPoint_; }
  bool hintShown() const { return hintAge_ >= 0; }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  static void Reflect(engine::Reflector<TapFeedback>& r);

private:
  // The graphics below a widget, faded as one from the alphas they were authored with.
  struct FadeGroup {
    std::vector<std::pair<engine::Ref<engine::Graphic>, float>> graphics;
    void Collect(engine::Object& root);
    void SetOpacity(float opacity) const;
  };
  void PlaceHint();
  void UpdateRing(float dt);
  void UpdateHint(float dt);

  FadeGroup ringGraphics_;
  FadeGroup hintGraphics_;
  engine::Vec3 ringPoint_{0, 0, 0};
  float ringAge_ = -1;  // seconds since the ring appeared; negative while hidden
  float hintAge_ = -1;
};

}  // namespace game
