#pragma once
// One stop of an elevator; two stops form a pair over one cabin. A tap on the stop whose
// cabin is here opens the doors, walks the seeker in, closes them, rides the cabin to the
// other stop's floor and lets the seeker step out where it called from, one floor up or
// down. Then only the other stop can be called, so the seeker can ride back.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/QVBehaviour.h"
#include "game/core/IInteractable.h"

#include <vector>

namespace game {

class Character;

class Elevator : public QVBehaviour, public IInteractable {
  HS_COMPONENT(Elevator)
public:
  static constexpr float kDoorSlide = 2.0f;
  static constexpr float kDoorTime = 1.0f;
  static constexpr float kBoardTime = 2.0f;
  static constexpr float kRideTime = 1.5f;
  static constexpr float kStepOutTime = 0.5f;

  // The stop on the other floor.
  engine::Ref<Elevator> seconElevator;
  // Where the seeker stands inside the cabin at this stop.
  engine::Ref<engine::Object> posInt;
  // The moving cabin.
  engine::Ref<engine::Object> elevator;
  // Whether this stop can be called now.
  bool haveElevator = true;
  // Hint icon of this stop.
  engine::Ref<engine::Object> canvas;
  // Sliding door leaves, two a side: the landing's and the cabin's.
  std::vector<engine::Ref<engine::Object>> doorLeft;
  std::vector<engine::Ref<engine::Object>> doorRight;
  // Where the seeker stood when it called the elevator.
  engine::Vec3 previousPos{0, 0, 0};
  // Closed local x of the first left and the first right leaf.
  float startPosZDoorLeft = 0;
  float startPosZDoorRight = 0;
  engine::Ref<Character> character;

  void OnClick(const engine::RaycastHit& clickInfo) override;
  void DoOnClick();
  void OpenDoor();
  void CloseDoor();
  void StopPlayer();
  void StartPlayer();
  void GoDownOrUp();

  void Start() override;
  static void Reflect(engine::Reflector<Elevator>& r);

private:
  void SlideLeaves(float left, float right);
  void ShowCanvas(bool shown);
  void Arrived();
  // Play ended under way: the cabin stops where it is and its arrival never comes.
  void StopRide();
};

}  // namespace game
