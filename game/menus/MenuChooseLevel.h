#pragma once
// The level selection: three pages of map cards, one card per map of the map list in its
// order, built when the menu is first shown; arrows and page dots move between the pages,
// and the next button goes back to the map of the level counter.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/core/AMenu.h"

#include <vector>

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace game {

class LevelSelect;

class MenuChooseLevel : public AMenu {
  HS_COMPONENT(MenuChooseLevel)
public:
  static constexpr int kPages = 3;

  engine::Ref<engine::Button> bBack;
  engine::Ref<engine::Button> bNext;
  engine::Ref<engine::Text> tNext;
  engine::Ref<engine::Button> bLeft;
  engine::Ref<engine::Button> bRight;
  // Per page: its dot's highlight and the page itself.
  std::vector<engine::Ref<engine::Object>> selected;
  std::vector<engine::Ref<engine::Object>> contents;
  // The page shown; kept between openings.
  int currentSelected = 0;
  // The card template (a LevelSelect), cards per row of a page, and the distance between
  // the centres of neighbouring cards in reference pixels.
  engine::TemplateRef pCard;
  int cardsPerRow = 2;
  engine::Vec2 cardStep{540, 610};

  // The caption of the next button: "NEXT" while the level counter is within the map list
  // ("RETRY" when its map is the one being played, which the button starts again),
  // "RANDOM" past its end.
  void Display() override;
  // Moves `sign` pages (the arrows never go past the first or the last).
  void UpdateScroll(int sign);
  const std::vector<engine::Ref<LevelSelect>>& Cards() const { return cards_; }

  void Awake() override;
  void Start() override;

  static void Reflect(engine::Reflector<MenuChooseLevel>& r);

private:
  void BuildCards();

  std::vector<engine::Ref<LevelSelect>> cards_;
};

}  // namespace game
