#pragma once
// A burst of small flat pieces drawn as interface quads, in the canvas's order like any
// other widget: confetti over a result screen, sparks around a reward. Each piece is thrown
// from a point of the widget's rectangle, slowed by the air, pulled down, spinning and
// tumbling (its height swings as it turns over), and fades at the end of its life. The
// burst plays each time the widget is shown and is over once every piece has lived out.
//
// Positions are in canvas units relative to the rectangle, so a burst looks the same on any
// screen. The pieces live in a pool made when the widget wakes: playing and drawing allocate
// nothing. It runs on real time, so a paused game (time scale 0) does not hold it up.
#include "engine/core/Resources.h"
#include "engine/core/VisualRandom.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace engine {

template <class T> class Reflector;

class UiParticleBurst final : public Graphic {
  HS_COMPONENT(UiParticleBurst)
public:
  static void Reflect(Reflector<UiParticleBurst>& r);

  static constexpr int kMaxPieces = 1024;

  int count = 60;             // pieces per burst, at most kMaxPieces
  float lifetime = 2.5f;      // seconds; each piece lives 70 to 100 % of it
  float fadeOut = 0.3f;       // the last part of a piece's life over which it fades
  Vec2 origin{0.5f, 0.5f};    // where the pieces start: 0..1 across the rectangle
  Vec2 originSpread{0, 0};    // the start area, as a part of the rectangle's size
  float direction = 90;       // degrees, counter-clockwise from the right: 90 is up
  float angleSpread = 60;     // degrees: the pieces leave within this cone
  float speedMin = 800;       // canvas units per second at the start
  float speedMax = 1600;
  float gravity = 1500;       // canvas units per second squared, downward
  float drag = 1.5f;          // per second: how fast the air slows a piece
  Vec2 pieceSize{24, 12};     // canvas units; each piece is 70 to 130 % of it
  float spin = 540;           // degrees per second, at most, either way
  float tumble = 2;           // turns over per second, at most
  std::vector<Color> colors;  // each piece takes one; none: the widget's colour
  ResourceRef<Texture> sprite;  // none: plain pieces
  bool playOnEnable = true;

  void Play();
  void Stop() { pieces_.clear(); }
  bool isPlaying() const { return !pieces_.empty(); }
  int liveCount() const { return static_cast<int>(pieces_.size()); }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void Draw(UiDrawContext& ctx, const Rect& local) override;

private:
  struct Piece {
    Vec2 start;      // in the start area, -0.5..0.5 of its size
    Vec2 offset;     // canvas units from the start
    Vec2 velocity;
    Vec2 size;
    Color color;
    float angle, spinRate;     // radians, radians per second
    float phase, tumbleRate;   // of the turn-over
    float age, lifetime;
  };
  void Reserve();
  Color PieceColor(const Piece& piece) const;

  std::vector<Piece> pieces_;
  VisualRandom random_;
};

}  // namespace engine
