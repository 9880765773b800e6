// The compass's bearing and the stick's speed: their curves, and the hand-held models in a
// map, where the needle must point at the nearest kid as a player would read it.
#include "engine/anim/Animator.h"
#include "tests/game/tools/ToolsWorld.h"

#include <cmath>

namespace toolstest {
namespace {

TEST(Curves, StickSpeedFromTheAngleToTheKid) {
  struct Case {
    float angle, speed;
  };
  for (const Case& c : {Case{0, 5}, Case{30, 2.5f}, Case{-30, 2.5f}, Case{59.4f, 0.05f}, Case{60, 0}, Case{-60, 0},
                        Case{90, 0}, Case{180, 0}})
    EXPECT_NEAR(game::Stick::SpeedForAngle(c.angle), c.speed, 1e-4f) << c.angle << " degrees";
}

TEST(Curves, NeedleYawIsTheTurnOnTheDialFromItsNorthToTheKid) {
  struct Case {
    engine::Vec3 toKid;
    float yaw;
  };
  for (const Case& c : {Case{{0, 0, 5}, 0}, Case{{3, 0, 0}, 90}, Case{{-3, 0, 0}, -90}, Case{{0, 0, -2}, 180},
                        Case{{0, -4, 0}, 0} /* straight below */, Case{{1, 7, 1}, 45}, Case{{0, 0, 0}, 0}})
    EXPECT_NEAR(std::abs(game::Compass::NeedleYaw(c.toKid)), std::abs(c.yaw), 1e-3f);
  EXPECT_GT(game::Compass::NeedleYaw({3, 0, 0}), 0) << "a kid to the right turns the needle right";
}

// How far the needle's north end is from the kid's direction laid on the dial, as a
// magnetic needle would lie: both in world space, on the plane of the dial.
float BearingError(const game::Compass& compass, const game::Kid& kid) {
  const engine::Transform& needle = compass._needle->transform();
  const engine::Vec3 normal = needle.rotation() * engine::Vec3(0, 1, 0);
  const engine::Vec3 north = needle.rotation() * engine::Vec3(0, 0, 1);
  engine::Vec3 toKid = kid.transform().position() - needle.position();
  toKid -= normal * glm::dot(toKid, normal);
  return engine::math::Angle(north, toKid);
}

TEST(HandCompass, PointsAtTheNearestKidAsTheSeekerTurns) {
  ToolsWorld w;
  w.PlayUntilHidden();
  w.Give(Bonus::Compass);
  ASSERT_TRUE(w.character->HaveCompass());
  auto* compass = w.character->Compass()->GetComponent<game::Compass>();
  ASSERT_NE(compass, nullptr);
  for (float yaw : {0.0f, 70.0f, 160.0f, -110.0f}) {
    w.character->transform().SetEulerAngles({0, yaw, 0});
    w.Frame();
    game::Kid* nearest = compass->_target.get();
    ASSERT_NE(nearest, nullptr);
    for (game::Kid* k : w.LiveKids())
      EXPECT_LE(glm::distance(nearest->transform().position(), w.character->transform().position()),
                glm::distance(k->transform().position(), w.character->transform().position()) + 1e-4f);
    EXPECT_LT(BearingError(*compass, *nearest), 1.0f) << "seeker facing " << yaw;
  }
}

TEST(HandCompass, FreezesWhenNoKidIsLeft) {
  ToolsWorld w;
  w.PlayUntilHidden();
  w.Give(Bonus::Compass);
  auto* compass = w.character->Compass()->GetComponent<game::Compass>();
  for (game::Kid* k : w.LiveKids()) w.e.Destroy(&k->object());
  w.Frame();  // they go at the end of this frame
  const engine::Quat before = compass->_needle->transform().localRotation();
  w.character->transform().SetEulerAngles({0, 90, 0});
  w.Step(0.2f);
  EXPECT_EQ(compass->_needle->transform().localRotation(), before);
}

TEST(HandStick, RunsFasterTheMoreDirectlyTheSeekerFacesTheKid) {
  ToolsWorld w({.placeholders = 1, .dogSpots = true});
  w.PlayUntilHidden();
  w.Give(Bonus::Stick);
  ASSERT_TRUE(w.character->HaveStick());
  auto* anim = w.character->Stick()->GetComponent<engine::Animator>();
  game::Kid* kid = w.LiveKids().at(0);
  const engine::Vec3 d = kid->transform().position() - w.character->transform().position();
  const float towards = glm::degrees(std::atan2(d.x, d.z));
  struct Case {
    float off, speed;
  };
  for (const Case& c : {Case{0, 5}, Case{30, 2.5f}, Case{-45, 1.25f}, Case{75, 0}}) {
    w.character->transform().SetEulerAngles({0, towards + c.off, 0});
    w.Frame();
    // The kid lies lower than the seeker's feet or not at all: the angle is a 3D one.
    EXPECT_NEAR(anim->speed(), c.speed, 0.35f) << c.off << " degrees off";
  }
}

TEST(StickInMap, ATapGivesTheStickOnlyForAWatchedVideo) {
  ToolsWorld w;
  w.PlayUntilHidden();
  auto* tmpl = w.e.resources().Load<engine::Template>("Tools/StickOffer");
  ASSERT_NE(tmpl, nullptr);
  engine::Object* lying = w.e.Instantiate(*tmpl, w.map->object().GetChild(0));
  auto* stick = lying->GetComponent<game::Stick>();
  w.Frame();
  ASSERT_TRUE(lying->activeInHierarchy()) << "a stick lying in the map shows";
  stick->OnClick({});  // no ads manager: no video, nothing given
  w.Frame();
  EXPECT_TRUE(lying->activeSelf());
  EXPECT_FALSE(w.character->HaveStick());
}

}  // namespace
}  // namespace toolstest
