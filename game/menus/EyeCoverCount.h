#pragma once
// Over the seeker's covered eyes: the count of the seconds left (3, 2, 1) and the line
// "The kids are hiding...". The count is read from the seeker each frame, so it is the
// count that really ends the phase: another hiding time, an ad pausing the game or the
// app sent to the background all keep it right. Each number pops in as it comes.
#include "engine/core/Ref.h"
#include "game/core/QVBehaviour.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace game {

class EyeCoverCount : public QVBehaviour {
  HS_COMPONENT(EyeCoverCount)
public:
  // Everything shown during the count (the number, the line and their plates).
  engine::Ref<engine::Object> gCount;
  // The number.
  engine::Ref<engine::Text> tCount;

  // How much bigger a number is as it comes, and how long it takes to settle.
  static constexpr float kPopScale = 0.35f;
  static constexpr float kPopSeconds = 0.25f;

  // The number shown with `timeLeft` seconds of the count to run: whole seconds rounded
  // up (2.4 s shows 3), nothing (0) once the count is over.
  static int CountShown(float timeLeft);

  void Start() override;
  void LateUpdate() override;

  static void Reflect(engine::Reflector<EyeCoverCount>& r);

private:
  void ShowNumber(int number, float timeLeft);
  int shown_ = 0;
};

}  // namespace game
