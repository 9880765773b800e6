// X-ray vision: the dark map with glowing kids and the emptying gauge, and what comes back
// after each way an activation can end.
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/tools/XvisionHUD.h"
#include "tests/game/tools/ToolsWorld.h"

#include <functional>
#include <string>

namespace toolstest {
namespace {

class XrayWorld : public ToolsWorld {
public:
  // The ambient values are shared through RenderSettings::Current, so they are set before any tool
  // acts. The three colours differ, so a restore that mixed them up would show. One lamp is on and
  // one off, to tell putting lights back from merely switching them all on.
  XrayWorld() {
    engine::RenderSettings& s = engine::RenderSettings::Current();
    s.ambientMode = engine::AmbientMode::Trilight;
    s.ambientSkyColor = sky;
    s.ambientEquatorColor = equator;
    s.ambientGroundColor = ground;
    lit = &e.CreateObject("Lamp", &map->object())->AddComponent<engine::Light>();
    dark = &e.CreateObject("OffLamp", &map->object())->AddComponent<engine::Light>();
    dark->SetEnabled(false);
    PlayUntilHidden();
  }
  // Inactive objects are included, so the item is still found once it is spent.
  game::Xvision* Xray() const { return e.FindObjectOfType<game::Xvision>(true); }
  bool AsBefore() const {
    const engine::RenderSettings& s = engine::RenderSettings::Current();
    // The comparison is exact: the saved values themselves have to come back, not something close
    // to them.
    return s.ambientSkyColor == sky && s.ambientEquatorColor == equator && s.ambientGroundColor == ground &&
           s.ambientMode == engine::AmbientMode::Trilight;
  }
  int Glowing() const {
    int n = 0;
    // Sums the markers over the live kids, so zero means that none of them has one left, and a
    // double marker would count twice.
    for (game::Kid* k : LiveKids()) n += MarkersOn(*k);
    return n;
  }

  engine::Color sky{0.7f, 0.8f, 0.9f, 1}, equator{0.6f, 0.6f, 0.5f, 1}, ground{0.4f, 0.3f, 0.2f, 1};
  engine::Light* lit = nullptr;
  engine::Light* dark = nullptr;
};

TEST(Xray, DarkensTheMapAndShowsEveryKidThroughWallsWithAGaugeThatEmpties) {
  XrayWorld w;
  w.Give(Bonus::Xray);
  game::Xvision* x = w.Xray();
  ASSERT_NE(x, nullptr);
  ASSERT_TRUE(x->active());
  const engine::RenderSettings& s = engine::RenderSettings::Current();
  EXPECT_EQ(s.ambientSkyColor, x->_nightColor);
  EXPECT_EQ(s.ambientGroundColor, x->_nightColor);
  EXPECT_FALSE(w.lit->enabled());
  for (game::Kid* k : w.LiveKids()) {
    auto* glow = k->object().GetComponent<engine::OutlineMarker>();
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->overlay && glow->constant) << "drawn over the walls";
    EXPECT_EQ(glow->color, x->_xrayColor);
  }
  ASSERT_TRUE(x->hud);
  const float early = x->hud->level();
  EXPECT_GT(early, 0.95f);
  // A full activation lasts 20 s, so ten seconds leave the gauge at about half; the tolerance
  // covers the frames already spent in Give.
  w.Step(10);
  EXPECT_NEAR(x->hud->level(), 0.5f, 0.03f);
  EXPECT_FALSE(w.AsBefore());
}

// Each case supplies only the way the activation ends; the setup and the checks are shared by
// XrayEnds.
struct Ending {
  const char* name;
  std::function<void(XrayWorld&)> end;
};

class XrayEnds : public ::testing::TestWithParam<Ending> {};

TEST_P(XrayEnds, LightsAmbientAndLooksComeBackAsTheyWere) {
  XrayWorld w;
  w.Give(Bonus::Xray);
  ASSERT_TRUE(w.Xray() && w.Xray()->active());
  // Every ending starts two seconds into the activation, which the step lengths in the cases below
  // count on.
  w.Step(2);
  GetParam().end(w);
  // A short step lets the ending's state change or destruction take effect before anything is
  // checked.
  w.Step(0.1f);
  EXPECT_TRUE(w.AsBefore());
  // The pointer is null in the case that destroys the lamp, and then there is nothing to compare.
  if (w.lit) {
    EXPECT_TRUE(w.lit->enabled()) << "a light that was on is back on";
  }
  EXPECT_FALSE(w.dark->enabled()) << "a light that was off stays off";
  EXPECT_EQ(w.Glowing(), 0);
  EXPECT_EQ(w.e.FindObjectOfType<game::XvisionHUD>(true), nullptr) << "the gauge has gone";
}

// TimeRunsOut adds 18.1 s to the two already spent, 20.1 s in all, just over the 20 s an
// activation lasts.
INSTANTIATE_TEST_SUITE_P(
    Xray, XrayEnds,
    ::testing::Values(Ending{"TimeRunsOut", [](XrayWorld& w) { w.Step(18.1f); }},
                      Ending{"LevelWon", [](XrayWorld& w) { w.game->SetState(States::Win); }},
                      Ending{"BackHome", [](XrayWorld& w) { w.game->SetState(States::Home); }},
                      Ending{"ItemDestroyed", [](XrayWorld& w) { w.e.Destroy(&w.Xray()->object()); }},
                      Ending{"LightDestroyedFirst",
                             [](XrayWorld& w) {
                               // The lamp goes while the x-ray still holds it dark, so the restore
                               // at the end has to cope with a light that no longer exists.
                               w.e.Destroy(&w.lit->object());
                               // Cleared so that the shared checks do not touch the destroyed
                               // lamp.
                               w.lit = nullptr;
                               w.Step(18.1f);
                             }},
                      Ending{"AnAdShowsThenTimeRunsOut",
                             [](XrayWorld& w) {
                               w.e.clock().SetTimeScale(0);
                               // Thirty seconds is longer than the whole activation, so a
                               // countdown that ignored the time scale would have ended here.
                               // Afterwards the remaining 18 s must still run.
                               w.Step(30);
                               EXPECT_TRUE(w.Xray()->active()) << "the countdown stands still during an ad";
                               w.e.clock().SetTimeScale(1);
                               w.Step(18.1f);
                             }}),
    [](const ::testing::TestParamInfo<Ending>& p) { return std::string(p.param.name); });

TEST(Xray, ADestroyedItemAfterItsTimeRestoresNothingTwice) {
  XrayWorld w;
  w.Give(Bonus::Xray);
  // 20.2 s is past the end, so the ambient values have been restored once already and the item is
  // spent.
  w.Step(20.2f);
  ASSERT_TRUE(w.AsBefore());
  // Another map's lighting is in force by the time the spent item goes.
  engine::RenderSettings::Current().ambientSkyColor = {0.1f, 0.2f, 0.3f, 1};
  w.e.Destroy(&w.Xray()->object());
  w.Frame();
  // A second restore on destruction would bring back the sky colour 0.7, 0.8, 0.9 from the fixture
  // and overwrite the new one.
  EXPECT_EQ(engine::RenderSettings::Current().ambientSkyColor, engine::Color(0.1f, 0.2f, 0.3f, 1));
}

TEST(Xray, AnItemInTheMapFliesToTheCameraWhenTappedThenActs) {
  XrayWorld w;
  auto* tmpl = w.e.resources().Load<engine::Template>("Tools/XrayItem");
  ASSERT_NE(tmpl, nullptr);
  engine::Object* item = w.e.Instantiate(*tmpl, &w.map->object());
  w.Frame();
  auto* x = item->GetComponent<game::Xvision>();
  ASSERT_TRUE(item->activeInHierarchy());
  x->OnClick({});
  // At 0.45 s the model has all but reached its goal half a unit above the camera, but the effect
  // must wait; by 0.55 s it must have begun.
  w.Step(0.45f);
  EXPECT_FALSE(x->active());
  const engine::Vec3 camera = w.camera->transform().position();
  EXPECT_LT(glm::distance(x->model->transform().position(), camera + engine::Vec3(0, 0.5f, 0)), 0.1f);
  w.Step(0.1f);
  EXPECT_TRUE(x->active());
  EXPECT_FALSE(w.lit->enabled());
}

TEST(Xray, TwoOverlappingXraysKeepTheMapDarkUntilTheLastEndsThenBringBackItsOwnLighting) {
  XrayWorld w;
  w.Give(Bonus::Xray);
  w.Step(5);
  w.Give(Bonus::Xray);
  ASSERT_EQ(w.e.FindObjectsOfType<game::Xvision>().size(), 2u);
  w.Step(16);
  EXPECT_FALSE(w.lit->enabled()) << "the first has ended, the second still runs";
  EXPECT_EQ(engine::RenderSettings::Current().ambientSkyColor, w.Xray()->_nightColor);
  EXPECT_EQ(w.Glowing(), static_cast<int>(w.LiveKids().size())) << "one glow each, the second's";
  w.Step(5);
  EXPECT_TRUE(w.AsBefore());
  EXPECT_TRUE(w.lit->enabled());
  EXPECT_FALSE(w.dark->enabled());
  EXPECT_EQ(w.Glowing(), 0);
}

// A tool launched in the frame play ends, before or after the state changes.
class XrayGivenAsPlayEnds : public ::testing::TestWithParam<bool> {};

TEST_P(XrayGivenAsPlayEnds, LeavesTheMapLitUnderTheLoseMenu) {
  XrayWorld w;
  const bool givenFirst = GetParam();
  if (!givenFirst) w.game->SetState(States::Lose);
  w.bonuses->ForceBehaviour(Bonus::Xray, 0);
  if (givenFirst) w.game->SetState(States::Lose);
  w.Step(1);
  EXPECT_TRUE(w.AsBefore());
  EXPECT_TRUE(w.lit->enabled());
  EXPECT_EQ(w.Glowing(), 0);
  EXPECT_EQ(w.e.FindObjectOfType<game::XvisionHUD>(true), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Xray, XrayGivenAsPlayEnds, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return std::string(p.param ? "GivenThenLost" : "LostThenGiven");
                         });

}  // namespace
}  // namespace toolstest
