#pragma once
// Makes a tool's object from its template and tells it to take effect: the copy goes under
// the level's container (so it is cleared with the map), 1000 units below the map, and its
// Use runs after min(forceDelay, _useDelay) seconds of game time.
#include "engine/core/Resources.h"
#include "game/core/Bonus.h"
#include "game/core/QVBehaviour.h"

#include <array>
#include <vector>

namespace game {

class BonusCreator : public QVBehaviour {
  HS_COMPONENT(BonusCreator)
public:
  // One tool and the template of its object.
  struct Bonus {
    game::Bonus _bonus = game::Bonus::None;
    engine::TemplateRef _template;
    static void Reflect(engine::Reflector<Bonus>& r);
  };

  static constexpr float kDefaultUseDelay = 3.5f;
  // Where a launched tool's object is made: out of sight below the map.
  static constexpr float kDepth = -1000.0f;

  // The longest wait between making a tool and its Use.
  float _useDelay = kDefaultUseDelay;
  std::vector<Bonus> _bonuses;
  // _bonuses by tool, filled at creation; a tool named twice keeps its first entry.
  std::array<const Bonus*, static_cast<size_t>(game::Bonus::Count)> _bonusDic{};

  // Makes the tool and schedules its Use; a tool without a template entry is logged and
  // nothing is made.
  void LaunchBonus(game::Bonus bonus, float forceDelay);
  // The delay LaunchBonus waits before Use.
  float UseDelay(float forceDelay) const;

  void Awake() override;

  static void Reflect(engine::Reflector<BonusCreator>& r);
};

}  // namespace game
