#pragma once
// The skin shop: one card per hand skin of the catalogue, built from the card template
// when the panel is first shown. A locked card offers a rewarded video; an unlocked one
// equips its skin. The highlight (background and caption) follows the card equipped last.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/core/AMenu.h"

#include <vector>

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace game {

class BSkin;

class MenuShop : public AMenu {
  HS_COMPONENT(MenuShop)
public:
  engine::Ref<engine::Button> bBack;
  engine::Ref<engine::Object> curBG;
  engine::Ref<engine::Object> curText;
  // The card template (a BSkin) and where the cards are laid out, row by row.
  engine::TemplateRef pCard;
  engine::Ref<engine::Object> cards;
  int columns = 2;
  // Distance between the centres of neighbouring cards, reference pixels.
  engine::Vec2 cardStep{520, 560};

  // Moves the equipped highlight to `newBG` and `newText`.
  void Deactive(engine::Object* newBG, engine::Object* newText);
  // The cards, in catalogue order.
  const std::vector<engine::Ref<BSkin>>& Cards() const { return cards_; }

  void Awake() override;
  void Start() override;

  static void Reflect(engine::Reflector<MenuShop>& r);

private:
  void BuildCards();

  std::vector<engine::Ref<BSkin>> cards_;
};

}  // namespace game
