#pragma once
// The autoplay bot's one finger: taps, and the drags that turn and walk the seeker. Every
// touch goes to the engine's input room in bottom-left pixels, as a player's finger does.
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class Button;
class Engine;
class Object;
}  // namespace engine

namespace app {

class Finger {
public:
  explicit Finger(engine::Engine& engine) : engine_(engine) {}

  bool down() const { return down_; }
  const engine::Vec2& position() const { return position_; }
  const engine::Vec2& start() const { return start_; }

  // Sends what was left over from the last frame (the end of a tap); true when it did.
  bool Flush();
  void Down(const engine::Vec2& p);
  void Move(const engine::Vec2& p);
  void Up();
  // A touch down now and up on the next frame (at its Flush).
  void Tap(const engine::Vec2& p);

  // One frame of a drag: sideways to turn the seeker by `yawError` degrees, held above where
  // it went down to walk at `walkRatio` of full speed. Starts the drag clear of `engine`'s
  // buttons when the finger is up.
  void Steer(const engine::Engine& engine, float yawError, float walkRatio);

private:
  // Above the automation driver's fingers, which count from 1000.
  static inline int64_t nextId_ = 5000;
  engine::Engine& engine_;
  int64_t id_ = 0;
  bool down_ = false;
  bool tapPending_ = false;
  engine::Vec2 position_{0, 0};
  engine::Vec2 start_{0, 0};
};

// A button a tap would press.
bool Tappable(const engine::Button* button);
// The screen rectangle (bottom-left pixels) of a UI object; nullopt without a layout.
std::optional<engine::Rect> ScreenRectOf(const engine::Object& object);
// The rectangles of every button a tap would press, which drags and aimed taps keep off.
std::vector<engine::Rect> ButtonRects(const engine::Engine& engine);

}  // namespace app
