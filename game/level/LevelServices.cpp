/*
 * Forwards two level requests through plain functions, so callers need only forward declarations
 * of the seeker and slate classes.
 */
#include "game/level/LevelServices.h"

#include "game/menus/MenuArdoise.h"
#include "game/seeker/Character.h"

namespace game::level {

void HideTorch(Character* character) {
  if (!character) return;
  if (engine::Object* torch = character->Torche()) torch->SetActive(false);
}

void BuildSlate(MenuArdoise* slate) {
  if (slate) slate->Init();
}

}  // namespace game::level
