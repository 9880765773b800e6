#pragma once
// The slate: the overlay that lists the kids of the current map, one entry per kid with a
// check mark on those found, the found/total count and the level number. It is rebuilt once
// per map, slides in from the right whenever a kid is found or the slate button is pressed,
// and closes through its continue button (after an interstitial) or when the level is won.
// While it is open the player has no control.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/core/AMenu.h"
#include "game/core/Game.h"
#include "game/level/ISlate.h"

#include <vector>

namespace engine {
class Button;
class Object;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class UiKids;

class MenuArdoise : public AMenu, public ISlate {
  HS_COMPONENT(MenuArdoise)
public:
  static constexpr float kSlideTime = 1.0f;

  engine::Ref<engine::Text> tChildCOunt;
  // The board that slides in; its world x is in screen pixels.
  engine::Ref<engine::RectTransform> tablet;
  engine::Ref<engine::Button> bContinue;
  // Holds the entries, in list order.
  engine::Ref<engine::RectTransform> content;
  engine::TemplateRef pUiKid;
  engine::Ref<engine::Button> bSetting;
  engine::Ref<engine::Button> bShop;
  engine::Ref<engine::Text> tLevelCount;
  // The entries fill rows of this many, each row centred, one cell apart.
  int gridColumns = 4;
  engine::Vec2 gridCell{240, 280};

  // Kids of the current map marked found.
  int kidsFound = 0;

  // Rebuilds the slate for the map just populated and stores its kid records.
  void Init() override;
  // Kid `id` (index of its record and of its entry) was found: opens the slate and stamps it.
  void AddChildFound(int id) override;
  // Opens the slate with the board sliding in; the player loses control.
  void Display() override;
  // Closes the slate and gives control back.
  void Hide() override;
  // State listener: closes the slate on Win.
  void Hide(Game::States newState);

  const std::vector<engine::Ref<UiKids>>& uiKids() const { return _uiKids; }
  int KidsInMap() const;

  void Start() override;

  static void Reflect(engine::Reflector<MenuArdoise>& r);

private:
  void WriteCount();
  void Place(engine::Object& entry, int index, int count) const;

  std::vector<engine::Ref<UiKids>> _uiKids;
};

}  // namespace game
