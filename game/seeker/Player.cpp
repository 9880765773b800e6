#include "game/seeker/Player.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PanGestureRecognizer.h"
#include "engine/input/TapGestureRecognizer.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/core/Cam.h"
#include "game/core/Game.h"
#include "game/seeker/Character.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace game {

void Player::Reflect(engine::Reflector<Player>& r) {
  QVBehaviour::Reflect(r);
  r.Field("character", &Player::character)
      .Field("IsControllable", &Player::IsControllable)
      .DeclaredField("bonusBehaviour", &Player::bonusBehaviour);
}

Character* Seeker() {
  Player* p = QVBehaviour::PLAYER.get();
  return p ? p->character.get() : nullptr;
}

void Player::SetSeekerGravity(bool gravity) {
  if (Character* seeker = character.get()) seeker->SetGravity(gravity);
}

engine::Transform* Player::SeekerTransform() {
  Character* seeker = character.get();
  return seeker ? &seeker->transform() : nullptr;
}

void Player::HideTorch() {
  if (Character* seeker = character.get())
    if (engine::Object* torch = seeker->Torche()) torch->SetActive(false);
}

float Player::PanRatio(float v) {
  const float distance = std::abs(v);
  if (distance <= MIN_PAN_DISTANCE) return 0;
  const float ratio = std::min(1.0f, (distance - MIN_PAN_DISTANCE) / MAX_PAN_DISTANCE);
  return v < 0 ? -ratio : ratio;
}

float Player::YawForDrag(float deltaX, float screenHeight) {
  if (screenHeight <= 0) return 0;
  return 2.0f * deltaX / (screenHeight / kReferenceHeight) * TURN_PER_PIXEL;
}

void Player::Start() {
  // The gestures belong to the input room and outlive map scenes; they go with this player.
  engine::Engine& e = engine();
  engine::InputSystem* input = e.GetSystem<engine::InputSystem>();
  if (!input) input = &e.AddSystem(std::make_unique<engine::InputSystem>(e));
  engine::GestureService& gestures = input->gestures();

  auto& pan = gestures.Add<engine::PanGestureRecognizer>(this);
  pan.threshold = 0;  // a drag begins with the finger's first movement
  pan.onStateUpdated.AddListener(this, [this](engine::GestureRecognizer& g) { OnDrag(g); });

  // Standard tap settings; it runs beside the pan, which follows the same finger.
  auto& tap = gestures.Add<engine::TapGestureRecognizer>(this);
  tap.AllowSimultaneousExecutionWithAllGestures();
  tap.onStateUpdated.AddListener(this, [this](engine::GestureRecognizer& g) { OnTap(g); });
}

bool Player::Playing() const {
  const Game* g = game();
  return g && g->state() == Game::States::Playing;
}

float Player::ToViewportY(float pixels) const {
  if (const Cam* c = cam(); c && c->qvCamera) return c->qvCamera->ScreenToViewportPoint({0, pixels, 0}).y;
  const int height = engine::Screen::height();
  return height > 0 ? pixels / static_cast<float>(height) : 0.0f;
}

void Player::OnDrag(const engine::GestureRecognizer& gesture) {
  if (!Playing()) return;
  Character* seeker = character.get();
  switch (gesture.state()) {
    case engine::GestureState::Began:
      _panDown = true;
      _dragTurn = 0;
      _dragSteered = false;
      break;
    case engine::GestureState::Ended:
      // Lifting the finger always stops the seeker, with or without control.
      if (seeker) seeker->StopMoving();
      _panDown = false;
      break;
    case engine::GestureState::Executing: {
      if (!_panDown || !IsControllable || !seeker) return;
      // Turn: yaw about the parent's vertical axis; pitch and roll stay as they are.
      const float yaw = YawForDrag(gesture.DeltaX(), static_cast<float>(engine::Screen::height()));
      engine::Transform& t = seeker->transform();
      t.SetLocalRotation(engine::math::FromEuler({0, yaw, 0}) * t.localRotation());
      // Walk: faster the farther the finger is from where it went down.
      const float ratio = PanRatio(ToViewportY(gesture.DistanceY()));
      if (ratio != 0) seeker->Move(ratio);
      else seeker->StopMoving();
      _dragTurn += std::abs(yaw);
      if (!_dragSteered && (ratio != 0 || _dragTurn >= STEER_DEGREES)) {
        _dragSteered = true;
        ++_steeredDrags;
      }
      break;
    }
    default:
      break;
  }
}

void Player::OnTap(const engine::GestureRecognizer& gesture) {
  if (!Playing()) return;
  if (gesture.state() != engine::GestureState::Ended || !IsControllable) return;
  if (Character* seeker = character.get()) seeker->Interact({gesture.FocusX(), gesture.FocusY()});
}

HS_REGISTER_COMPONENT(Player, 0)

}  // namespace game
