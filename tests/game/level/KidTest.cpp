// A kid's life on the virtual clock: running off and hiding in the spot's posture, the
// taunts at shrinking gaps, being found, the puff and the win after the last one.
#include "LevelWorld.h"

#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <set>

namespace leveltest {
namespace {

// One kid at (0, 0, 0) facing +Z; its only spot at (0, 0, 8) facing back.
struct OneKid : LevelWorld {
  // The frame after the build lets the map start and place its kid; before it the list is empty
  // and at(0) would throw.
  explicit OneKid(HideType posture = HideType::Crouch, Kid::RunDirection direction = Kid::RunDirection::Right,
                  uint64_t seed = 1)
      : LevelWorld(seed) {
    BuildMain(1);
    BuildMap({.placeholders = 1, .spots = {posture}, .runDirection = direction});
    Frame();
    kid = map->kidsInMap.at(0).get();
  }
  Kid* kid = nullptr;
};

// Pairs the posture of the spot with the animator state the kid should end in.
struct PostureCase {
  HideType posture;
  const char* state;
};

class HidePosture : public ::testing::TestWithParam<PostureCase> {};

TEST_P(HidePosture, RunsOffForThreeSecondsThenTakesTheSpotsPosture) {
  OneKid w(GetParam().posture);
  const engine::Vec3 start = w.kid->transform().position();
  // Taken before play starts, because the kid turns to face its run and its own right changes with
  // it.
  const engine::Vec3 right = w.kid->transform().right();
  w.Play();

  w.Step(1.5f);
  EXPECT_FALSE(w.kid->_isHidden);
  // Linear, to its own right's opposite: half of the 3 units after half of the 3 s.
  EXPECT_NEAR(glm::distance(w.kid->transform().position(), start - 1.5f * right), 0, 0.05f);
  EXPECT_NEAR(glm::dot(w.kid->transform().forward(), -right), 1, 1e-3f) << "faces where it runs";
  // During a blend the animator still reports the old state as current and Run as the next one, so
  // either counts.
  EXPECT_TRUE(w.kid->_animator->GetCurrentStateInfo().IsName("Run") ||
              w.kid->_animator->GetNextStateInfo().IsName("Run"));

  // 3.1 s in all, just past the 3 s run. The kid ran 3 units sideways while the spot is 8 units
  // ahead, so it is set onto the spot at the end and does not walk there.
  w.Step(1.6f);
  Spot* spot = w.map->_spots[0].get();
  EXPECT_TRUE(w.kid->_isHidden);
  EXPECT_NEAR(glm::distance(w.kid->transform().position(), spot->transform().position()), 0, 1e-4f);
  EXPECT_NEAR(glm::dot(w.kid->transform().forward(), spot->transform().forward()), 1, 1e-4f);
  EXPECT_EQ(w.kid->_animator->GetInteger("Hide"), static_cast<int>(GetParam().posture));
  // Gives the animator time to blend from the run into the posture before its state is read.
  w.Step(0.5f);
  EXPECT_TRUE(w.kid->_animator->GetCurrentStateInfo().IsName(GetParam().state));
}

// Uses the state name as the test's suffix, so a failure names the posture.
INSTANTIATE_TEST_SUITE_P(Postures, HidePosture,
                         ::testing::Values(PostureCase{HideType::StandUp, "StandUp"},
                                           PostureCase{HideType::Crouch, "Crouch"},
                                           PostureCase{HideType::Lengthen, "Lengthen"},
                                           PostureCase{HideType::LengthenBack, "LengthenBack"}),
                         [](const ::testing::TestParamInfo<PostureCase>& p) { return std::string(p.param.state); });

TEST(KidRun, DirectionIsSeenFromTheKid) {
  struct Case {
    Kid::RunDirection direction;
    std::set<float> sides;  // +1: along the kid's right, -1: against it
  };
  for (const Case& c : {Case{Kid::RunDirection::Right, {-1.0f}}, Case{Kid::RunDirection::Left, {1.0f}},
                        Case{Kid::RunDirection::Random, {-1.0f, 1.0f}}}) {
    // Eight kids on this seed are enough for the random direction to send some each way; a single
    // kid could show only one side.
    LevelWorld w(3);
    w.BuildMain(1);
    w.BuildMap({.placeholders = 8, .spots = std::vector<HideType>(10, HideType::StandUp), .runDirection = c.direction});
    w.Frame();
    // Positions and right vectors from before the run, in the same order as the live kids read
    // later.
    std::vector<engine::Vec3> from, right;
    for (Kid* k : w.LiveKids()) {
      from.push_back(k->transform().position());
      right.push_back(k->transform().right());
    }
    w.Play();
    w.Step(1.5f);
    std::set<float> sides;
    std::vector<Kid*> live = w.LiveKids();
    for (size_t i = 0; i < live.size(); ++i) {
      // Projects the path onto the original right vector: the sign is the side and the size is the
      // distance, 1.5 units at half time.
      const float along = glm::dot(live[i]->transform().position() - from[i], right[i]);
      EXPECT_NEAR(std::abs(along), 1.5f, 0.05f);
      sides.insert(along > 0 ? 1.0f : -1.0f);
    }
    EXPECT_EQ(sides, c.sides) << "direction " << static_cast<int>(c.direction);
  }
}

TEST(KidHide, TheTapRayHitsAHiddenKidInEveryPosture) {
  for (HideType posture : {HideType::StandUp, HideType::Crouch, HideType::Lengthen, HideType::LengthenBack}) {
    OneKid w(posture);
    w.Play();
    w.Step(4.0f);
    ASSERT_TRUE(w.kid->_isHidden);
    // From the seeker's eyes, 3 units in front of the spot, at the kid's middle height.
    const engine::Vec3 at = w.kid->transform().position();
    // Standing, crouching and lying kids have their middles at about 0.8, 0.5 and 0.15, so a
    // collider that stayed upright for a lying kid would not be what is tested.
    const float height = posture == HideType::StandUp ? 0.8f : posture == HideType::Crouch ? 0.5f : 0.15f;
    const engine::Vec3 eye = at + engine::Vec3(0, 1.5f, -3);
    // For a crouching kid this is (0, -1, 3), about 3.2 units long and well within the ray's reach
    // of 10.
    const engine::Vec3 aim = at + engine::Vec3(0, height, 0) - eye;
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(eye, aim, 10, engine::Physics::kAllLayers, hit))
        << "posture " << static_cast<int>(posture);
    ASSERT_TRUE(hit.object);
    // The collider may sit on a child object, so the kid is looked up through the parents, as a
    // tap has to do.
    EXPECT_EQ(hit.object->GetComponentInParent<Kid>(), w.kid);
    EXPECT_EQ(hit.object->layer(), engine::Layers::FromName("Kid"));
  }
}

TEST(KidTaunt, GapsShrinkBy20sAndNeverFallBelow20s) {
  OneKid w;
  w.Play();
  // Each taunt while currentTime >= 40 lowers it by 20: the changes mark the taunts.
  std::vector<float> changes;
  float last = w.kid->currentTime;
  EXPECT_EQ(last, 90.0f);
  float t = 0;
  const float frame = 0.05f;
  // The value goes 90, 70, 50, 30 and then stays, since 30 is below 40. The three gaps last at
  // most 100 + 80 + 60 = 240 s, so 400 s also covers several taunts at the lowest value, where a
  // gap is 20 to 40 s.
  while (t < 400) {
    w.e.Tick(frame);
    t += frame;
    if (w.kid->currentTime != last) {
      changes.push_back(t);
      last = w.kid->currentTime;
    }
    ASSERT_GE(w.kid->currentTime, 30.0f) << "a gap is drawn from currentTime +- 10";
  }
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(w.kid->currentTime, 30.0f);
  // The first gap is drawn around 90, so it lies between 80 and 100 s; one frame of slack covers
  // the step at which the change is noticed.
  EXPECT_GE(changes[0], 80.0f - frame);
  EXPECT_LE(changes[0], 100.0f + frame);
  EXPECT_GE(changes[1] - changes[0], 60.0f - frame);
  EXPECT_LE(changes[1] - changes[0], 80.0f + frame);
  EXPECT_GE(changes[2] - changes[1], 40.0f - frame);
  EXPECT_LE(changes[2] - changes[1], 60.0f + frame);
}

TEST(KidTaunt, NoTauntBeforePlayStarts) {
  OneKid w;
  // 150 s is longer than the longest first gap of 100 s, so a taunt timer already running would
  // show.
  w.Step(150.0f, 0.05f);
  EXPECT_EQ(w.kid->currentTime, 90.0f);
}

TEST(KidFound, ATapOnAHiddenKidMakesItVanishInAPuffTwoSecondsLater) {
  OneKid w;
  w.Play();
  // One second into the run of three, so the tap comes too early, and the spot must stay taken.
  w.Step(1.0f);
  w.kid->OnClick({});
  EXPECT_TRUE(w.map->_spots[0]->occupied) << "a running kid ignores taps";

  w.Step(2.5f);
  ASSERT_TRUE(w.kid->_isHidden);
  // The kid is destroyed later in this test; the reference then reads as empty, while the raw
  // pointer would dangle.
  engine::Ref<Kid> kid(w.kid);
  const engine::Vec3 at = kid->transform().position();
  w.kid->OnClick({});
  EXPECT_FALSE(kid->_isHidden);
  EXPECT_FALSE(w.map->_spots[0]->occupied);
  // Turned to face the seeker, at its own height.
  const engine::Vec3 toSeeker = w.character->transform().position() - at;
  // The height is left out of the direction, so the kid turns without tilting up or down.
  EXPECT_NEAR(glm::dot(kid->transform().forward(), glm::normalize(engine::Vec3(toSeeker.x, 0, toSeeker.z))), 1, 1e-3f);

  w.Step(1.0f);
  kid->OnClick({});  // a second tap while it is about to vanish changes nothing
  // 1.9 s after the first tap and 0.9 s after the second. If the second restarted the wait, the
  // kid would still be there at the 2.1 s check.
  w.Step(0.9f);
  ASSERT_TRUE(kid) << "still there 1.9 s after the first tap";
  EXPECT_TRUE(kid->_animator->GetCurrentStateInfo().IsName("Found") || kid->_animator->GetNextStateInfo().IsName("Found"));
  w.Step(0.2f);
  EXPECT_FALSE(kid) << "gone 2 s after the first tap";
  ASSERT_EQ(w.trash->childCount(), 2u) << "its spot and the puff";
  // The spot was moved to the trash when the kid hid, so it is child 0 and the puff, made at the
  // end, is child 1.
  engine::Object* puff = w.trash->GetChild(1);
  EXPECT_NE(puff->GetComponent<engine::ParticleEmitter>(), nullptr);
  EXPECT_NEAR(glm::distance(puff->transform().position(), at), 0, 1e-4f);
  w.Step(2.5f);
  EXPECT_EQ(w.trash->childCount(), 1u) << "the puff clears itself away";
}

TEST(KidFound, TheLastKidGoneWinsOneSecondLater) {
  LevelWorld w;
  w.BuildMain(1);
  w.BuildMap({.placeholders = 2});
  w.Frame();
  w.Play();
  w.Step(3.5f);
  std::vector<Kid*> kids = w.LiveKids();
  ASSERT_EQ(kids.size(), 2u);
  // The first kid goes alone: one kid left in the container is enough to hold the win back.
  kids[0]->OnClick({});
  w.Step(2.1f);
  EXPECT_FALSE(w.map->_win) << "one kid is still hidden";
  kids[1]->OnClick({});
  w.Step(2.1f);
  EXPECT_TRUE(w.map->_win);
  EXPECT_EQ(w.game->state(), Game::States::Playing);
  // The flag rises about 2 s after the last tap and the state follows 1 s later. This check falls
  // at 2.95 s, the next at 3.05 s, one on each side of that moment.
  w.Step(0.85f);
  EXPECT_EQ(w.game->state(), Game::States::Playing);
  w.Step(0.1f);
  EXPECT_EQ(w.game->state(), Game::States::Win);
}

TEST(KidGame, GameTimeStandsStillDuringAnAd) {
  OneKid w;
  w.Play();
  w.Step(1.5f);
  const engine::Vec3 mid = w.kid->transform().position();
  w.e.clock().SetTimeScale(0);
  // Frames keep running but game time does not. Only 1.5 + 1.6 = 3.1 s count for the run, which is
  // why the kid hides just after the restart.
  w.Step(5.0f);
  EXPECT_NEAR(glm::distance(w.kid->transform().position(), mid), 0, 1e-5f);
  EXPECT_FALSE(w.kid->_isHidden);
  w.e.clock().SetTimeScale(1);
  w.Step(1.6f);
  EXPECT_TRUE(w.kid->_isHidden);
}

}  // namespace
}  // namespace leveltest
