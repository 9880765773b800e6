#pragma once
// The seeker's side of the bonuses (PLAYER.bonusBehaviour). When a level starts it gives
// the first owned tool (compass, x-ray, dog, stick, in that order) through the creator, then
// lets the in-level offer panel make its offer; the get-bonus button and the automation
// driver give a tool at once through ForceBehaviour.
#include "engine/core/Event.h"
#include "game/core/Bonus.h"
#include "game/core/Game.h"
#include "game/core/QVBehaviour.h"

namespace game {

class BonusCreator;
class BonusesCustom;

class BonusBehaviour : public QVBehaviour {
  HS_COMPONENT(BonusBehaviour)
public:
  // Seconds a tool owned at the start of a level waits at most before it takes effect.
  static constexpr float kLevelStartDelay = 5.0f;

  engine::Ref<BonusCreator> _bonusCreator;
  // The panel that offers a tool for the level being started (none on the first level).
  engine::Ref<BonusesCustom> bonusesCustom;
  // The inventory as it stood when the last level started.
  bool _compass = false;
  bool _xray = false;
  bool _dog = false;
  bool _stick = false;

  // Listener of the game state: on Playing, SetBonusesBehaviours, then the in-level offer
  // when no tool was owned.
  void Launch(Game::States states);
  void SetBonusesBehaviours();
  // Gives `bonus` after min(delay, the creator's use delay), whatever the inventory holds.
  void ForceBehaviour(Bonus bonus, float delay);

  void Start() override;
  void OnDestroy() override;

  static void Reflect(engine::Reflector<BonusBehaviour>& r);

private:
  engine::Event<Game::States>::ListenerId listener_ = 0;
  engine::Ref<Game> subscribedTo_;
};

}  // namespace game
