#include "game/seeker/Player.h"

#include "game/seeker/Character.h"

namespace game {

void Player::Reflect(engine::Reflector<Player>& r) {
  QVBehaviour::Reflect(r);
  r.Field("character", &Player::character);
}

HS_REGISTER_COMPONENT(Player, 0)

}  // namespace game
