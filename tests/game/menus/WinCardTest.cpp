// The win card as a player reads it: the title stands out from its ribbon, the card names
// the level just won, and confetti bursts around it as it opens.
#include "tests/game/menus/MenuWorld.h"
#include "tests/game/support/Contrast.h"

#include "engine/core/Json.h"
#include "engine/render/Overlay2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticleBurst.h"

#include <fstream>
#include <sstream>

namespace menustest {
namespace {

engine::Color ColorFrom(const engine::Json& rgb) {
  return {rgb[0].get<float>(), rgb[1].get<float>(), rgb[2].get<float>(), 1.0f};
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
  EXPECT_GE(gametest::ContrastRatio(ColorFrom(back), ColorFrom(ink)), 4.5) << "title " << ink.dump() << " on " << back.dump();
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

// The confetti of the win screen in one frame: where its pieces lie in the frame's overlay
// between the dim image behind them and the card in front.
class WinScreen {
public:
  explicit WinScreen(MenuWorld& w) : w_(w) {
    engine::Object& menu = w.win->object();
    dim_ = menu.GetComponent<engine::Image>();
    card_ = menu.Find("Card")->GetComponent<engine::Image>();
    bursts_ = menu.GetComponentsInChildren<engine::UiParticleBurst>(/*includeInactive=*/true);
  }

  // Runs one frame; the overlay then holds exactly that frame's quads.
  void Frame() {
    engine::Overlay2D::Get().Clear();
    w_.Frame();
  }
  int Live() const {
    int n = 0;
    for (const engine::UiParticleBurst* b : bursts_) n += b->liveCount();
    return n;
  }
  size_t IndexOf(const engine::Image* image) const {
    const auto& quads = engine::Overlay2D::Get().quads();
    for (size_t i = 0; i < quads.size(); ++i)
      if (quads[i].color == image->drawColor() && quads[i].texture == image->sprite.get()) return i;
    return quads.size();
  }
  size_t Dim() const { return IndexOf(dim_); }
  size_t Card() const { return IndexOf(card_); }
  size_t burstCount() const { return bursts_.size(); }

private:
  MenuWorld& w_;
  engine::Image* dim_ = nullptr;
  engine::Image* card_ = nullptr;
  std::vector<engine::UiParticleBurst*> bursts_;
};

TEST(WinConfetti, BurstsOverTheDimImageAroundTheCardEndsAndBurstsAgainOnTheNextWin) {
  MenuWorld w;
  w.BuildMain(2);
  WinScreen screen(w);
  ASSERT_GT(screen.burstCount(), 0u) << "the win screen carries its confetti";
  w.game->SetState(States::Playing);
  screen.Frame();
  EXPECT_EQ(screen.Live(), 0) << "nothing flies before the win";

  for (int win = 1; win <= 2; ++win) {
    SCOPED_TRACE("win " + std::to_string(win));
    w.game->SetState(States::Win);
    screen.Frame();
    ASSERT_GT(screen.Live(), 40) << "a burst as the card opens";
    const size_t quads = engine::Overlay2D::Get().quads().size();
    ASSERT_LT(screen.Dim(), quads);
    ASSERT_LT(screen.Card(), quads);
    // Every piece is drawn after the dim image (not hidden by it) and before the card.
    EXPECT_EQ(screen.Card() - screen.Dim() - 1, static_cast<size_t>(screen.Live()));

    w.Step(1.0f);
    screen.Frame();
    EXPECT_GT(screen.Live(), 0) << "still falling a second later";
    w.Step(4.0f);
    screen.Frame();
    EXPECT_EQ(screen.Live(), 0) << "over within a few seconds";
    EXPECT_EQ(screen.Card(), screen.Dim() + 1) << "and nothing is left between the dim image and the card";

    w.game->SetState(States::Home);
    w.game->SetState(States::Playing);
  }
}

}  // namespace
}  // namespace menustest
