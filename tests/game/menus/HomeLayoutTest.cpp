// The home screen over every map of the game, at a phone's two sizes and a landscape
// window: each kid's head, seen through the seeker's real camera from the map's start, lies
// clear of the level badge, the title card and the bands behind the title and the buttons,
// as the real layout places them.
#include "tests/game/support/GameWorld.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <limits>
#include <sstream>
#include <string>

namespace menustest {
namespace {

struct Size {
  int w, h;
};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string Show(const engine::Rect& r) {
  std::ostringstream out;
  out << "[" << r.min.x << "," << r.min.y << " .. " << r.max.x << "," << r.max.y << "]";
  return out.str();
}

class HomeWorld : public gametest::GameWorld {
public:
  explicit HomeWorld(Size size) : GameWorld({.seed = 3, .screenW = size.w, .screenH = size.h, .ui = true}) {
    BuildMain({.seeker = gametest::MainSetup::Seeker::FromTemplate,
               .menus = gametest::MainSetup::Menus::Layouts,
               .mapList = "Maps/MapScenes"});
    WaitForHome();
  }

  void WaitForHome() {
    for (int frame = 0; frame < 600 && !(home->object().activeInHierarchy() && !loading->object().activeSelf()); ++frame)
      Frame();
    ASSERT_TRUE(home->object().activeInHierarchy()) << "the home menu never came";
    Frame();  // the layout of the frame the home menu first shows
  }

  // The screen rectangle (pixels) of the menu's widget at `path`.
  engine::Rect Widget(const char* path) const {
    engine::Object* o = home->object().Find(path);
    EXPECT_TRUE(o) << path;
    const engine::RectTransform* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    return rt ? rt->screenRect() : engine::Rect{};
  }

  // The screen rectangle a kid's head (its face, hair, eyes and mouth) takes in the seeker's
  // camera; false when it lies behind the camera or off screen.
  bool HeadOnScreen(const game::Kid& kid, engine::Rect& out) const {
    engine::Object* head = kid.object().Find("Body/Head");
    if (!head) return false;
    constexpr float inf = std::numeric_limits<float>::infinity();
    out = {{inf, inf}, {-inf, -inf}};
    for (engine::MeshRenderer* r : head->GetComponentsInChildren<engine::MeshRenderer>(/*includeInactive=*/false)) {
      const auto primitive = r->primitive();
      if (!primitive) continue;
      const engine::MeshData& mesh = engine::GetPrimitiveMesh(*primitive);
      const engine::Mat4& world = r->transform().worldMatrix();
      for (int corner = 0; corner < 8; ++corner) {
        const engine::Vec3 local{corner & 1 ? mesh.boundsMax.x : mesh.boundsMin.x,
                                 corner & 2 ? mesh.boundsMax.y : mesh.boundsMin.y,
                                 corner & 4 ? mesh.boundsMax.z : mesh.boundsMin.z};
        const engine::Vec3 p = camera->WorldToScreenPoint(engine::Vec3(world * engine::Vec4(local, 1)));
        if (p.z <= 0) return false;
        out.min = glm::min(out.min, engine::Vec2(p));
        out.max = glm::max(out.max, engine::Vec2(p));
      }
    }
    const engine::Rect screen{{0, 0}, {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())}};
    return out.min.x < out.max.x && Overlap(out, screen);
  }
};

class HomeLayout : public ::testing::TestWithParam<Size> {};

TEST_P(HomeLayout, NoKidsHeadLiesUnderTheBadgeTheTitleOrABand) {
  HomeWorld w(GetParam());
  const engine::Rect badge = w.Widget("LevelBadge");
  const engine::Rect title = w.Widget("TitleCard");
  const std::pair<const char*, engine::Rect> covers[] = {{"the level badge", badge},
                                                         {"the title card", title},
                                                         {"the top band", w.Widget("TopBand")},
                                                         {"the bottom band", w.Widget("BottomBand")}};
  ASSERT_GT(title.min.y, badge.max.y) << "screen rectangles count up from the bottom: the title stands over the badge";

  const int maps = static_cast<int>(w.game->mapScenes->GetReferences().size());
  ASSERT_GT(maps, 0);
  for (int id = 0; id < maps; ++id) {
    if (id > 0) {
      w.game->LoadMapFromIndex(id);
      w.WaitForHome();
    }
    ASSERT_TRUE(w.game->map);
    const std::string where = w.game->map->object().name() + " at " + std::to_string(GetParam().w) + "x" +
                              std::to_string(GetParam().h) + ": ";
    int seen = 0;
    for (const auto& kid : w.game->map->kidsInMap) {
      engine::Rect head;
      if (!kid || !w.HeadOnScreen(*kid, head)) continue;
      ++seen;
      for (const auto& [name, rect] : covers)
        EXPECT_FALSE(Overlap(head, rect)) << where << "the head of " << kid->object().name() << " " << Show(head)
                                          << " lies under " << name << " " << Show(rect);
    }
    EXPECT_GT(seen, 0) << where << "no kid's head is on screen at home";
  }
}

INSTANTIATE_TEST_SUITE_P(Menus, HomeLayout, ::testing::Values(Size{540, 960}, Size{1080, 1920}, Size{800, 600}),
                         [](const ::testing::TestParamInfo<Size>& param) {
                           return std::to_string(param.param.w) + "x" + std::to_string(param.param.h);
                         });

}  // namespace
}  // namespace menustest
