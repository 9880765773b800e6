#include "game/seeker/Elevator.h"

#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "game/core/Game.h"
#include "game/seeker/Character.h"
#include "game/seeker/Player.h"
#include "game/seeker/PropParts.h"

namespace game {

namespace {
// The first leaf stands for its whole side; a side without leaves counts as 0.
float LocalX(const std::vector<engine::Ref<engine::Object>>& leaves) {
  const engine::Object* first = leaves.empty() ? nullptr : leaves.front().get();
  return first ? first->transform().localPosition().x : 0.0f;
}

// Moves at most two leaves to the same local x. Each keeps its own y and z.
void SlideTo(const std::vector<engine::Ref<engine::Object>>& leaves, float x, float time) {
  for (size_t i = 0; i < leaves.size() && i < 2; ++i) {
    engine::Object* leaf = leaves[i].get();
    if (!leaf) continue;
    engine::Vec3 to = leaf->transform().localPosition();
    to.x = x;
    engine::tween::MoveLocal(leaf->transform(), to, time);
  }
}
}  // namespace

void Elevator::Reflect(engine::Reflector<Elevator>& r) {
  QVBehaviour::Reflect(r);
  r.Field("seconElevator", &Elevator::seconElevator)
      .Field("posInt", &Elevator::posInt)
      .Field("elevator", &Elevator::elevator)
      .Field("haveElevator", &Elevator::haveElevator)
      .Field("canvas", &Elevator::canvas)
      .Field("doorLeft", &Elevator::doorLeft)
      .Field("doorRight", &Elevator::doorRight);
}

void Elevator::Start() {
  ShowCanvas(haveElevator);
  startPosZDoorLeft = LocalX(doorLeft);
  startPosZDoorRight = LocalX(doorRight);
  character = Seeker();
  // A ride belongs to play; the seeker itself steps off on its own (Character).
  if (Game* g = game())
    g->onStateChange.AddListener(this, [this](Game::States s) {
      if (s != Game::States::Playing) StopRide();
    });
}

void Elevator::StopRide() {
  if (engine::Object* cabin = elevator.get()) engine::tween::Kill(cabin->handle());
}

void Elevator::OnClick(const engine::RaycastHit&) {
  if (haveElevator) DoOnClick();
}

void Elevator::DoOnClick() {
  Character* seeker = character.get();
  const engine::Object* standing = posInt.get();
  if (!seeker || !standing) return;
  OpenDoor();
  StopPlayer();
  // Taken before the walk changes it; Arrived uses it to place the seeker on the other floor.
  previousPos = seeker->transform().position();
  ShowCanvas(false);
  // Blocks further taps on this stop during the ride. The partner becomes callable only once the
  // seeker has stepped out.
  haveElevator = false;
  engine::Ref<Elevator> self(this);
  seeker->MoveTo(standing->transform().position(), standing->transform().localEulerAngles(), kBoardTime, [self] {
    if (Elevator* e = self.get()) e->GoDownOrUp();
  });
}

// The sides part along local x: leaves closed at -1 and 1 open to -3 and 3.
void Elevator::OpenDoor() { SlideLeaves(startPosZDoorLeft - kDoorSlide, startPosZDoorRight + kDoorSlide); }

void Elevator::CloseDoor() { SlideLeaves(startPosZDoorLeft, startPosZDoorRight); }

void Elevator::SlideLeaves(float left, float right) {
  SlideTo(doorLeft, left, kDoorTime);
  SlideTo(doorRight, right, kDoorTime);
}

void Elevator::StopPlayer() { props::StopPlayer(); }

void Elevator::StartPlayer() { props::StartPlayer(); }

void Elevator::GoDownOrUp() {
  CloseDoor();
  Character* seeker = character.get();
  engine::Object* cabin = elevator.get();
  const Elevator* other = seconElevator.get();
  const engine::Object* otherStand = other ? other->posInt.get() : nullptr;
  if (!seeker || !cabin || !otherStand) return StartPlayer();
  StopPlayer();  // the walk in gave control back; the ride takes it until the seeker is out
  seeker->object().SetParent(cabin, /*keepWorldPose=*/true);
  engine::Vec3 to = cabin->transform().position();
  to.y = otherStand->transform().position().y;
  engine::Ref<Elevator> self(this);
  engine::tween::Move(cabin->transform(), to, kRideTime).OnComplete([self] {
    if (Elevator* e = self.get()) e->Arrived();
  });
}

void Elevator::Arrived() {
  Elevator* other = seconElevator.get();
  Character* seeker = character.get();
  if (!other || !seeker) return StartPlayer();
  other->OpenDoor();
  // Keeps x and z of the calling place and takes the new floor's height: (3, 0, 5) with a stand at
  // height 4 gives (3, 4, 5).
  previousPos.y = other->posInt->transform().position().y;
  other->ShowCanvas(true);
  Player* p = PLAYER.get();
  // Leaves the cabin before stepping out, so later cabin moves no longer carry the seeker.
  seeker->object().SetParent(p ? &p->object() : nullptr, /*keepWorldPose=*/true);
  engine::Ref<Elevator> self(this);
  engine::tween::Move(seeker->transform(), previousPos, kStepOutTime).OnComplete([self] {
    Elevator* e = self.get();
    Elevator* o = e ? e->seconElevator.get() : nullptr;
    if (o) {
      o->haveElevator = true;
      o->CloseDoor();
    }
    // Runs even if the partner has gone in the meantime, so the player is not left without
    // control.
    if (e) e->StartPlayer();
  });
}

void Elevator::ShowCanvas(bool shown) {
  if (engine::Object* c = canvas.get()) c->SetActive(shown);
}

HS_REGISTER_COMPONENT(Elevator, 0)

}  // namespace game
