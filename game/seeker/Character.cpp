#include "game/seeker/Character.h"

namespace game {

void Character::Reflect(engine::Reflector<Character>& r) { QVBehaviour::Reflect(r); }

void Character::SetGravity(bool gravity) { _gravity = gravity; }

HS_REGISTER_COMPONENT(Character, 0)

}  // namespace game
