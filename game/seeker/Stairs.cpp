#include "game/seeker/Stairs.h"

#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "game/core/HubCalls.h"
#include "game/core/SoundEffects.h"
#include "game/seeker/Character.h"
#include "game/seeker/Player.h"
#include "game/seeker/PropParts.h"

namespace game {

void Stairs::Reflect(engine::Reflector<Stairs>& r) {
  QVBehaviour::Reflect(r);
  r.Field("_steps", &Stairs::_steps).Field("_currentStep", &Stairs::_currentStep);
}

void Stairs::OnClick(const engine::RaycastHit& clickInfo) {
  const engine::Object* tapped = clickInfo.object.get();
  if (!tapped || _steps.empty()) return;
  // The seeker's body is carried, not pushed, through the treads it passes.
  if (_steps.front().get() == tapped) {
    props::StopPlayer();
    _currentStep = 0;
    WalkTo(*tapped, /*up=*/true, kBoardTime);
  }
  if (_steps.back().get() == tapped) {
    props::StopPlayer();
    _currentStep = static_cast<int>(_steps.size()) - 1;
    WalkTo(*tapped, /*up=*/false, kBoardTime);
  }
}

void Stairs::NextStep(bool up) {
  _currentStep += up ? 1 : -1;
  // With 4 steps going up, index 3 is the last one walked to; the next call makes it 4 and ends
  // the walk.
  const bool done = up ? _currentStep >= static_cast<int>(_steps.size()) : _currentStep < 0;
  const engine::Object* step = done ? nullptr : _steps[static_cast<size_t>(_currentStep)].get();
  // An empty reference among the steps also ends the walk here, so control still returns.
  if (!step) {
    props::StartPlayer();
    return;
  }
  hub::PlayEffect(effect::Stairs, 0.5f, "", 0.03f);
  WalkTo(*step, up, kStepTime);
}

void Stairs::WalkTo(const engine::Object& step, bool up, float time) {
  Character* seeker = Seeker();
  if (!seeker) return;
  engine::Vec3 facing = step.transform().eulerAngles();
  if (!up) facing.y += 180.0f;  // facing down the stairs
  engine::Ref<Stairs> self(this);
  seeker->MoveTo(step.transform().position(), facing, time, [self, up] {
    if (Stairs* stairs = self.get()) stairs->NextStep(up);
  });
}

HS_REGISTER_COMPONENT(Stairs, 0)

}  // namespace game
