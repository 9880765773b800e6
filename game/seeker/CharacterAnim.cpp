#include "game/seeker/CharacterAnim.h"

#include "game/seeker/Character.h"
#include "game/seeker/Player.h"

namespace game {

void CharacterAnim::footStep() {
  if (Character* c = Seeker()) c->footStep();
}
void CharacterAnim::SetActiveCompass() {
  if (Character* c = Seeker()) c->ShowCompass(true);
}
void CharacterAnim::SetDisableCompass() {
  if (Character* c = Seeker()) c->ShowCompass(false);
}
void CharacterAnim::SetActiveStick() {
  if (Character* c = Seeker()) c->ShowStick(true);
}
void CharacterAnim::SetDisableStick() {
  if (Character* c = Seeker()) c->ShowStick(false);
}

void CharacterAnim::Reflect(engine::Reflector<CharacterAnim>& r) {
  QVBehaviour::Reflect(r);
  // Operations are registered under these strings, so a method renamed in C++ has to keep its
  // string.
  r.Operation("footStep", &CharacterAnim::footStep)
      .Operation("SetActiveCompass", &CharacterAnim::SetActiveCompass)
      .Operation("SetDisableCompass", &CharacterAnim::SetDisableCompass)
      .Operation("SetActiveStick", &CharacterAnim::SetActiveStick)
      .Operation("SetDisableStick", &CharacterAnim::SetDisableStick);
}

HS_REGISTER_COMPONENT(CharacterAnim, 0)

}  // namespace game
