// The cover of the seeker's eyes as the real camera sees it: from the first frame of the
// count to its last, the shade behind the hands reaches every edge of the view, whatever
// the shape of the screen (a phone either way up, a desktop window, an ultra-wide one),
// nothing in the map can come between it and the camera, and the hands stay in front.
#include "SeekerWorld.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/Skin.h"
#include "game/seeker/EyeCover.h"

#include <algorithm>
#include <limits>

namespace seekertest {
namespace {

struct ScreenShape {
  const char* name;
  int width, height;
};

// Where the shade lies in the view: its bounds on screen (pixels from the bottom-left),
// the depth of its nearest corner and how far its farthest corner is from the camera.
struct ShadeInView {
  float minX, maxX, minY, maxY;
  float nearestDepth;
  float farthestCorner;
  bool facesCamera;
};

ShadeInView Measure(const engine::Camera& camera, engine::Object& shade) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  ShadeInView v{inf, -inf, inf, -inf, inf, 0, false};
  auto* renderer = shade.GetComponent<engine::MeshRenderer>();
  if (!renderer || !renderer->primitive()) return v;
  const engine::MeshData& mesh = engine::GetPrimitiveMesh(*renderer->primitive());
  const engine::Mat4 world = shade.transform().worldMatrix();
  const engine::Vec3 eye = camera.transform().position();
  for (const engine::MeshVertex& vertex : mesh.vertices) {
    const engine::Vec3 corner(world * engine::Vec4(vertex.position, 1));
    const engine::Vec3 onScreen = camera.WorldToScreenPoint(corner);
    v.minX = std::min(v.minX, onScreen.x);
    v.maxX = std::max(v.maxX, onScreen.x);
    v.minY = std::min(v.minY, onScreen.y);
    v.maxY = std::max(v.maxY, onScreen.y);
    v.nearestDepth = std::min(v.nearestDepth, onScreen.z);
    v.farthestCorner = std::max(v.farthestCorner, glm::length(corner - eye));
  }
  const engine::Vec3 normal(world * engine::Vec4(mesh.vertices.front().normal, 0));
  v.facesCamera = glm::dot(normal, camera.transform().forward()) < 0;  // not culled as a back face
  return v;
}

class EyeCoverShapes : public ::testing::TestWithParam<ScreenShape> {
protected:
  EyeCoverShapes() {
    cover = w.camera->object().GetComponent<game::EyeCover>();
    shade = cover ? cover->_shade.get() : nullptr;
    body = w.seeker->GetComponent<engine::CapsuleCollider>();
  }

  // The shade is up and covers the whole view of the screen as it is now.
  void ExpectCovered(const std::string& when) {
    ASSERT_TRUE(shade && shade->activeInHierarchy()) << when << ": no shade up";
    const ShadeInView v = Measure(*w.camera, *shade);
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    EXPECT_LE(v.minX, 0) << when << ": the left edge is open";
    EXPECT_GE(v.maxX, width) << when << ": the right edge is open";
    EXPECT_LE(v.minY, 0) << when << ": the bottom edge is open";
    EXPECT_GE(v.maxY, height) << when << ": the top edge is open";
    EXPECT_GT(v.nearestDepth, w.camera->nearClipPlane) << when << ": cut by the near plane";
    EXPECT_TRUE(v.facesCamera) << when;
    ASSERT_NE(body, nullptr);
    EXPECT_LT(v.farthestCorner, body->radius()) << when << ": reaches out of the body, where a wall may stand in front";
  }

  // Every palm and knuckle row of both hands lies between the camera and the shade.
  void ExpectHandsInFront() {
    const float shadeDepth = w.camera->transform().InverseTransformPoint(shade->transform().position()).z;
    int parts = 0;
    for (const auto& hand : {w.character->curHandL, w.character->curHandR})
      for (engine::MeshRenderer* part : hand->object().GetComponentsInChildren<engine::MeshRenderer>()) {
        const std::string& name = part->object().name();
        if (name != "Palm" && name != "Knuckles") continue;
        ++parts;
        const float depth = w.camera->transform().InverseTransformPoint(part->transform().position()).z;
        EXPECT_LT(depth, shadeDepth) << name << " of " << hand->object().name() << " is behind the shade";
      }
    EXPECT_EQ(parts, 4);
  }

  SeekerWorld w;
  game::EyeCover* cover = nullptr;
  engine::Object* shade = nullptr;
  engine::CapsuleCollider* body = nullptr;
};

TEST_P(EyeCoverShapes, TheShadeFillsTheViewFromTheFirstFrameOfTheCountToItsLast) {
  const ScreenShape& s = GetParam();
  engine::Screen::Set(s.width, s.height, engine::Screen::kDefaultDpi);
  ASSERT_NE(cover, nullptr) << "the seeker camera carries no EyeCover";
  w.Frame();
  EXPECT_FALSE(shade->activeInHierarchy()) << "the shade shows only while the eyes are covered";

  w.game->SetState(States::Playing);
  w.Frame();
  ExpectCovered("first frame");
  w.Step(Character::TIME_TO_HIDE * 0.5f);
  ExpectCovered("mid-count");
  ExpectHandsInFront();

  // The phone turned over during the count.
  engine::Screen::Set(s.height, s.width, engine::Screen::kDefaultDpi);
  w.Frame();
  ExpectCovered("turned over");

  w.Step(Character::TIME_TO_HIDE * 0.5f - 3 * gametest::GameWorld::kFrame);
  ExpectCovered("last frames");
  w.Step(4 * gametest::GameWorld::kFrame);
  EXPECT_TRUE(w.player->IsControllable);
  EXPECT_FALSE(shade->activeInHierarchy()) << "the view opens with the end of the count";
}

INSTANTIATE_TEST_SUITE_P(Screens, EyeCoverShapes,
                         ::testing::Values(ScreenShape{"Phone", 1080, 1920}, ScreenShape{"TallPhone", 1080, 2400},
                                           ScreenShape{"Square", 1000, 1000}, ScreenShape{"Window", 800, 600},
                                           ScreenShape{"FullHd", 1920, 1080}, ScreenShape{"UltraWide", 2560, 1080},
                                           ScreenShape{"SuperUltraWide", 3840, 1080}),
                         [](const auto& shape) { return std::string(shape.param.name); });

}  // namespace
}  // namespace seekertest
