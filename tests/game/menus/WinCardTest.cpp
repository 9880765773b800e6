// The win card as a player reads it: the title stands out from its ribbon, and the card
// names the level just won.
#include "tests/game/menus/MenuWorld.h"

#include "engine/core/Json.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace menustest {
namespace {

// Relative luminance of an sRGB colour, as readability guidelines define it.
double Luminance(const engine::Json& rgb) {
  auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(rgb[0].get<double>()) + 0.7152 * channel(rgb[1].get<double>()) +
         0.0722 * channel(rgb[2].get<double>());
}

double Contrast(const engine::Json& a, const engine::Json& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

const engine::Json* FindNode(const engine::Json& node, const std::string& name) {
  if (node.value("name", "") == name) return &node;
  if (auto children = node.find("children"); children != node.end())
    for (const engine::Json& child : *children)
      if (const engine::Json* found = FindNode(child, name)) return found;
  return nullptr;
}

const engine::Json& ColorOf(const engine::Json& node, const std::string& type) {
  for (const engine::Json& c : node["components"])
    if (c.value("type", "") == type) return c["fields"]["color"];
  static const engine::Json none;
  return none;
}

TEST(WinCard, TheTitleReadsOnItsRibbonAtFourAndAHalfToOneOrMore) {
  std::ifstream in(std::string(HS_CONTENT_DIR) + "/UI/MenuWin.template.json");
  std::stringstream text;
  text << in.rdbuf();
  const auto win = engine::ParseJson(text.str());
  ASSERT_TRUE(win);
  const engine::Json* ribbon = FindNode(*win, "Ribbon");
  const engine::Json* title = FindNode(*win, "Title");
  ASSERT_TRUE(ribbon && title);
  const engine::Json& back = ColorOf(*ribbon, "Image");
  const engine::Json& ink = ColorOf(*title, "Text");
  ASSERT_TRUE(back.is_array() && ink.is_array());
  EXPECT_GE(Contrast(back, ink), 4.5) << "title " << ink.dump() << " on " << back.dump();
}

TEST(WinCard, NamesTheLevelJustWon) {
  MenuWorld w;
  w.BuildMain(4);
  w.game->SetState(States::Playing);
  w.game->SetState(States::Win);
  w.Frame();
  ASSERT_TRUE(w.win->tLevel);
  EXPECT_EQ(w.win->tLevel->text, "LEVEL 4") << "the level just won, not the next";
}

}  // namespace
}  // namespace menustest
