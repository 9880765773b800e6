#pragma once
// The language choice of the settings panel: a grid with one cell per language of the
// catalogue (its flag and its name in its own words), so any of the languages is one tap
// away; cycling through them one tap at a time would take up to 35 taps. A tap on a cell
// switches to that language, refreshes every translated text and closes the grid; a tap
// on the backdrop closes it unchanged. Part of the services layer, beside the settings
// panel that opens it.
#include "engine/core/Resources.h"
#include "game/services/hub/BaseManager.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace game {

class LanguageList final : public BaseManager {
  HS_COMPONENT(LanguageList)
public:
  // The key each language's table names itself with ("Deutsch", "日本語").
  static constexpr const char* kNameKey = "LANGUAGE_NAME";

  engine::Ref<engine::Object> content;   // shown and hidden as a whole
  engine::Ref<engine::Object> grid;      // the cells' parent
  engine::Ref<engine::Button> bClose;    // the backdrop
  engine::Ref<engine::Button> bDone;     // the Close button under the grid
  engine::TemplateRef pLanguage;         // one cell: a Button with "Flag" (Image) and "Name" (Text)
  int columns = 4;
  engine::Vec2 cellSize{260, 190};

  void Show();
  void Hide();
  bool shown() const;
  // The codes of the cells, in grid order (the catalogue's).
  const std::vector<std::string>& codes() const { return codes_; }
  // What a tap on the cell of `code` does.
  void Choose(const std::string& code);

  void Start() override;

  static void Reflect(engine::Reflector<LanguageList>& r);

private:
  void Build();

  std::vector<std::string> codes_;
  bool built_ = false;
};

}  // namespace game
