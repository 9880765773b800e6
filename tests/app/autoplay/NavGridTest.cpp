// The bot's planning on small rooms built in code: which cells a seeker fits in, paths
// around walls and through doorways, and whether a tap from an eye reaches a target.
#include "app/autoplay/NavGrid.h"

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using app::NavCell;
using app::NavGrid;
using app::NavGridSettings;
using engine::Vec3;

constexpr int kPlayer = 8;
constexpr int kInteractIgnored = 9;

class Room : public ::testing::Test {
protected:
  Room() {
    engine::Layers::Define(kPlayer, "Player");
    engine::Layers::Define(kInteractIgnored, "InteractIgnored");
    engine::PhysicsWorld::Of(e);
    // A 12 x 12 floor whose top is at y = 0; the grid reaches 1 m beyond it.
    Box("Floor", {0, -0.5f, 0}, {12, 1, 12});
  }

  engine::Object* Box(const std::string& name, const Vec3& position, const Vec3& size, int layer = 0) {
    engine::Object* o = e.CreateObject(name);
    o->transform().SetPosition(position);
    o->SetLayer(layer);
    o->AddComponent<engine::BoxCollider>().SetSize(size);
    return o;
  }
  // A wall along x = 0 from z = -6 to 6, 2.8 high, with a doorway of `door` metres at z = 0.
  void WallWithDoor(float door) {
    const float half = door / 2;
    const float side = 6 - half;
    Box("WallSouth", {0, 1.4f, -half - side / 2}, {0.2f, 2.8f, side});
    Box("WallNorth", {0, 1.4f, half + side / 2}, {0.2f, 2.8f, side});
    if (door > 0) Box("Lintel", {0, 2.45f, 0}, {0.2f, 0.7f, door});
  }
  NavGrid Build(uint32_t mask = ~engine::Layers::Mask({"Player"})) {
    e.Tick(0.02f);  // colliders settle into the world
    return NavGrid::Build({.min = {-7, -7}, .max = {7, 7}, .obstacleMask = mask});
  }
  static NavCell At(const NavGrid& g, float x, float z) {
    auto c = g.CellAt({x, 0, z});
    EXPECT_TRUE(c) << x << ", " << z;
    return c.value_or(NavCell{});
  }
  static float Length(const NavGrid& g, const std::vector<NavCell>& path) {
    float length = 0;
    for (size_t i = 1; i < path.size(); ++i) length += glm::distance(g.Center(path[i - 1]), g.Center(path[i]));
    return length;
  }

  engine::Engine e{{.contentDir = HS_CONTENT_DIR}};
};

TEST_F(Room, CellsAreWalkableWhereTheSeekerFitsOnGround) {
  WallWithDoor(1.2f);
  Box("Table", {3, 0.725f, 3}, {1.6f, 0.05f, 0.9f});           // an overhang at body height
  Box("Rug", {-3, 0.02f, -3}, {1.5f, 0.04f, 1.5f});            // below the step height
  Box("Seeker", {-3, 0.9f, 3}, {0.6f, 1.8f, 0.6f}, kPlayer);    // the seeker's own body
  engine::Object* trigger = Box("Pickup", {3, 0.5f, -3}, {1, 1, 1});
  trigger->GetComponent<engine::BoxCollider>()->SetTrigger(true);
  const NavGrid g = Build();

  struct Case {
    float x, z;
    bool walkable;
    const char* why;
  };
  const Case cases[] = {
      {0, 3, false, "inside the wall"},
      {0.4f, 3, false, "closer to the wall than the seeker's radius"},
      {-0.7f, 3, true, "a body's width from the wall"},
      {0, 0, true, "the middle of the doorway"},
      {0, 0.45f, false, "the doorway's jamb"},
      {3, 3, false, "under the table top"},
      {-3, -3, true, "on the rug"},
      {-3, 3, true, "where the seeker itself stands"},
      {3, -3, true, "inside a trigger"},
      {6.6f, 0, false, "off the floor"},
  };
  for (const Case& c : cases) EXPECT_EQ(g.Walkable(At(g, c.x, c.z)), c.walkable) << c.why;
}

TEST_F(Room, APathGoesAroundAWallAndThroughADoorway) {
  struct Case {
    float door;
    float shortest, longest;  // path length between (-2, 0) and (2, 0)
  };
  // No doorway: round the wall's end at z = +-6 (less the inflation, the floor stops at 6).
  // A doorway too narrow for the seeker (0.6 m) counts as none; 1.2 m lets it straight through.
  for (const Case c : {Case{1.2f, 3.9f, 4.3f}, Case{0.6f, 0, 0}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.door);
    Room::WallWithDoor(c.door);
    const NavGrid g = Build();
    const NavCell from = At(g, -2, 0), to = At(g, 2, 0);
    const std::vector<NavCell> path = g.FindPath(from, to);
    if (c.door >= 1.2f) {
      ASSERT_FALSE(path.empty());
      EXPECT_GE(Length(g, path), c.shortest);
      EXPECT_LE(Length(g, path), c.longest);
    } else {
      // The wall runs the floor's whole depth: no way round.
      EXPECT_TRUE(path.empty());
    }
    for (auto* name : {"WallSouth", "WallNorth", "Lintel"})
      if (engine::Object* o = e.FindObject(name)) e.DestroyImmediate(o);
  }
}

TEST_F(Room, PathsRoundAShortWallUseOnlyWalkableAdjacentCells) {
  Box("Wall", {0, 1.4f, 0}, {0.2f, 2.8f, 6});  // from z = -3 to 3
  const NavGrid g = Build();
  const NavCell from = At(g, -2, 0), to = At(g, 2, 0);
  const std::vector<NavCell> path = g.FindPath(from, to);
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), from);
  EXPECT_EQ(path.back(), to);
  // Around an end: at least 2 * sqrt(2^2 + 3.4^2).
  EXPECT_GT(Length(g, path), 7.8f);
  for (size_t i = 0; i < path.size(); ++i) {
    EXPECT_TRUE(g.Walkable(path[i]));
    if (i > 0) {
      EXPECT_LE(std::abs(path[i].x - path[i - 1].x) + std::abs(path[i].z - path[i - 1].z), 2);
    }
  }
  // The simplified walk keeps each leg clear of the wall and ends at the goal.
  const std::vector<Vec3> walk = g.Simplify(g.Center(from), path);
  ASSERT_FALSE(walk.empty());
  EXPECT_LT(walk.size(), path.size() / 4) << "straight legs replace most cells";
  Vec3 at = g.Center(from);
  for (const Vec3& p : walk) {
    EXPECT_TRUE(g.ClearLine(at, p));
    at = p;
  }
  EXPECT_EQ(g.CellAt(walk.back()), to);
  EXPECT_FALSE(g.ClearLine(g.Center(from), g.Center(to))) << "the wall is in the way";
}

TEST_F(Room, AGoalIsTheNearestCellWhereItHoldsWithinTheCostLimit) {
  Box("Wall", {0, 1.4f, 0}, {0.2f, 2.8f, 6});
  const NavGrid g = Build();
  const NavCell from = At(g, -2, 0);
  // Any cell east of the wall: the nearest lies past an end of the wall.
  const auto east = [&](NavCell c) { return g.Center(c).x > 1; };
  const std::vector<NavCell> path = g.FindPath(from, east);
  ASSERT_FALSE(path.empty());
  EXPECT_GT(g.Center(path.back()).x, 1);
  EXPECT_LT(g.Center(path.back()).x, 1.5f) << "the first such cell reached, not a farther one";
  EXPECT_TRUE(g.FindPath(from, east, 3.0f).empty()) << "too far for the limit";
  EXPECT_TRUE(g.FindPath(from, [](NavCell) { return false; }).empty());

  // A blocked cell is never a step of a path, but the seeker may start in one.
  NavGrid blocked = g;
  const NavCell start = At(g, -2, 0);
  blocked.Block(start);
  const std::vector<NavCell> out = blocked.FindPath(start, At(g, -4, 0));
  ASSERT_FALSE(out.empty());
  for (size_t i = 1; i < out.size(); ++i) EXPECT_NE(out[i], start);
  EXPECT_TRUE(blocked.FindPath(At(g, -4, 0), start).empty());
}

TEST_F(Room, ATapReachesItsTargetOnlyInSightAndWithinReach) {
  engine::Object* kid = e.CreateObject("Kid");
  kid->transform().SetPosition({3, 0, 0});
  engine::Object* body = e.CreateObject("Body", kid);
  body->transform().SetLocalPosition({0, 0.45f, 0});
  auto& capsule = body->AddComponent<engine::CapsuleCollider>();
  capsule.SetRadius(0.2f);
  capsule.SetHeight(1.12f);
  Box("Wall", {1, 1.4f, 2}, {0.2f, 2.8f, 2});                             // hides the kid from z = 2
  Box("Pane", {1.5f, 1, -2}, {0.2f, 2, 2}, kInteractIgnored);             // glass the tap ignores
  Box("Other", {6, 0.5f, 0}, {0.5f, 1, 0.5f});
  e.Tick(0.02f);

  const uint32_t tap = ~engine::Layers::Mask({"Player", "InteractIgnored"});
  const Vec3 aim{3, 0.5f, 0};
  struct Case {
    Vec3 eye;
    float reach;
    uint32_t mask;
    bool reaches;
    const char* why;
  };
  const Case cases[] = {
      {{1.5f, 1.6f, 0}, 2, tap, true, "in sight, 1.5 m away"},
      {{0, 1.6f, 0}, 2, tap, false, "in sight but beyond reach"},
      {{0, 1.6f, 0}, 4, tap, true, "the same with a longer reach"},
      {{0, 1.6f, 4}, 6, tap, false, "behind the wall"},
      {{0, 1.6f, -3}, 6, tap, true, "through glass the tap ignores"},
      {{0, 1.6f, -3}, 6, engine::Physics::kAllLayers, false, "the glass stops a ray that does not ignore it"},
      {{8, 1, 0}, 6, tap, false, "something else is nearer on the way"},
  };
  for (const Case& c : cases) EXPECT_EQ(app::TapReaches(c.eye, aim, c.reach, c.mask, *kid), c.reaches) << c.why;
}

}  // namespace
