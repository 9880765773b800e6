// One finger steers the seeker: vertical drags walk it past a dead zone, sideways drags
// turn it by an amount scaled to the screen's height, taps interact; nothing happens
// outside play, and lifting the finger always stops the seeker.
#include "SeekerWorld.h"

namespace seekertest {
namespace {

constexpr engine::Vec2 kStart{600, 1000};

// Walks with a vertical drag of `pixels` and lets the finger rest for a frame.
void DragUp(SeekerWorld& w, float pixels) {
  w.Down(kStart);
  w.MoveFinger(kStart + engine::Vec2(0, pixels));  // the drag begins
  w.Frame();                                       // resting: the walk follows the distance
}

struct RatioCase {
  float viewport;  // vertical drag, fractions of the screen's height
  float ratio;     // expected fraction of full speed, signed
};

TEST(TouchDrag, WalkRatioRisesPastTheDeadZoneUpToFullSpeed) {
  // 2000 pixels high, so every distance below is a whole number of pixels.
  for (const RatioCase c : {RatioCase{0.01f, 0}, RatioCase{0.025f, 0}, RatioCase{0.075f, 0.5f},
                            RatioCase{0.125f, 1}, RatioCase{0.3f, 1}, RatioCase{-0.025f, 0},
                            RatioCase{-0.075f, -0.5f}, RatioCase{-0.125f, -1}}) {
    SCOPED_TRACE(testing::Message() << "drag of " << c.viewport);
    SeekerWorld w(2000);
    w.PlayAndWaitForControl();
    DragUp(w, c.viewport * 2000);
    const engine::Vec3 expected = w.seeker->transform().forward() * (c.ratio * w.character->movementSpeed);
    EXPECT_NEAR(w.velocity().x, expected.x, 1e-4f);
    EXPECT_NEAR(w.velocity().z, expected.z, 1e-4f);
    EXPECT_EQ(w.Walking(), c.ratio != 0) << "the dead zone, boundary included, stops the walk";
    EXPECT_NEAR(Player::PanRatio(c.viewport), c.ratio, 1e-5f);
  }
}

TEST(TouchDrag, HoldingStillKeepsWalkingAndLiftingStops) {
  SeekerWorld w;
  w.PlayAndWaitForControl();
  DragUp(w, 0.075f * 2688);
  const float yaw = w.seeker->transform().eulerAngles().y;
  w.Step(0.5f);
  EXPECT_NEAR(w.velocity().z, 0.5f * w.character->movementSpeed, 0.05f);
  EXPECT_NEAR(w.seeker->transform().eulerAngles().y, yaw, 1e-4f) << "a resting finger does not turn";
  w.Up(kStart + engine::Vec2(0, 0.075f * 2688));
  EXPECT_EQ(w.velocity(), engine::Vec3(0));
  EXPECT_FALSE(w.Walking());
  EXPECT_FALSE(w.player->panDown());
}

TEST(TouchDrag, SidewaysDragTurnsByTheScreenHeightScale) {
  struct Case {
    int screenH;
    float degreesPerPixel;
  };
  // 2 x 0.06 degrees per pixel at the reference height; twice as much on a half-height screen.
  for (const Case c : {Case{2688, 0.12f}, Case{1344, 0.24f}}) {
    SCOPED_TRACE(testing::Message() << "screen height " << c.screenH);
    SeekerWorld w(c.screenH);
    w.PlayAndWaitForControl();
    const engine::Vec3 before = w.seeker->transform().eulerAngles();
    w.Down(kStart);
    w.MoveFinger(kStart + engine::Vec2(1, 0));   // began: no turn yet
    w.MoveFinger(kStart + engine::Vec2(51, 0));  // 50 pixels to the right
    const engine::Vec3 after = w.seeker->transform().eulerAngles();
    EXPECT_NEAR(engine::math::DeltaAngle(before.y, after.y), 50 * c.degreesPerPixel, 1e-3f) << "right turns right";
    EXPECT_NEAR(engine::math::DeltaAngle(before.x, after.x), 0, 1e-3f);
    EXPECT_NEAR(engine::math::DeltaAngle(before.z, after.z), 0, 1e-3f);
    EXPECT_FLOAT_EQ(Player::YawForDrag(50, static_cast<float>(c.screenH)), 50 * c.degreesPerPixel);
  }
}

TEST(TouchDrag, OnlyADragThatTurnsOrWalksCountsAsSteering) {
  struct Case {
    const char* what;
    engine::Vec2 move;  // from where the finger went down, in pixels of a 2688 px screen
    int counted;
  };
  // 8 degrees take 8 / 0.12 = 67 px of sideways drag at this height.
  for (const Case c : {Case{"a slipping tap", {3, 4}, 0}, Case{"a short turn", {50, 0}, 0},
                       Case{"a turn", {90, 0}, 1}, Case{"a walk", {0, 0.05f * 2688}, 1}}) {
    SCOPED_TRACE(c.what);
    SeekerWorld w;
    w.PlayAndWaitForControl();
    w.Down(kStart);
    w.MoveFinger(kStart + engine::Vec2(1, 0));
    w.MoveFinger(kStart + c.move * 0.5f);
    w.MoveFinger(kStart + c.move);
    w.MoveFinger(kStart + c.move + engine::Vec2(0, 1));
    w.Up(kStart + c.move);
    EXPECT_EQ(w.player->steeredDrags(), c.counted) << "one drag counts once however long it goes on";
  }
}

TEST(TouchDrag, NothingHappensOutsidePlay) {
  SeekerWorld w;
  ASSERT_EQ(w.game->state(), States::Home);
  const engine::Quat rotation = w.seeker->transform().rotation();
  w.Down(kStart);
  w.MoveFinger(kStart + engine::Vec2(40, 0.2f * 2688));
  w.MoveFinger(kStart + engine::Vec2(200, 0.3f * 2688));
  EXPECT_EQ(w.velocity(), engine::Vec3(0));
  EXPECT_FALSE(w.player->panDown());
  EXPECT_EQ(w.seeker->transform().rotation(), rotation);

  // A drag that begins in play and ends outside it stays down.
  w.Up(kStart);
  w.PlayAndWaitForControl();
  w.Down(kStart);
  w.MoveFinger(kStart + engine::Vec2(0, 10));
  ASSERT_TRUE(w.player->panDown());
  w.game->SetState(States::Home);
  w.Up(kStart + engine::Vec2(0, 10));
  EXPECT_TRUE(w.player->panDown());
}

TEST(TouchDrag, WithoutControlDragsDoNothingButLiftingStillStops) {
  SeekerWorld w;
  w.PlayAndWaitForControl();
  DragUp(w, 0.2f * 2688);
  ASSERT_GT(w.velocity().z, 0);
  const engine::Vec3 walking = w.velocity();
  w.player->IsControllable = false;
  const engine::Quat rotation = w.seeker->transform().rotation();
  w.MoveFinger(kStart + engine::Vec2(300, 0.01f * 2688));  // would turn and stop
  w.Step(0.2f);
  EXPECT_EQ(w.seeker->transform().rotation(), rotation);
  EXPECT_NEAR(w.velocity().z, walking.z, 1e-4f) << "keeps its last velocity until the finger lifts";
  w.Up(kStart);
  EXPECT_EQ(w.velocity(), engine::Vec3(0));
}

TEST(TouchTap, ATapInteractsOnlyInPlayAndWithControl) {
  SeekerWorld w;
  w.LookLevel();
  engine::Object* prop = w.Box("Prop", w.camera->transform().position() + engine::Vec3(0, 0, 1.2f), {0.5f, 0.5f, 0.5f});
  auto& target = prop->AddComponent<TapTarget>();
  w.Frame();
  w.Tap(w.ScreenCentre());
  EXPECT_EQ(target.taps, 0) << "home screen";

  w.game->SetState(States::Playing);
  w.Step(1);
  w.Tap(w.ScreenCentre());
  EXPECT_EQ(target.taps, 0) << "eyes covered";

  w.Step(Character::TIME_TO_HIDE);
  w.Tap(w.ScreenCentre());
  EXPECT_EQ(target.taps, 1);

  // A finger that slips a little is a short drag and still a tap; the drag's end stops it.
  w.Down(w.ScreenCentre());
  w.MoveFinger(w.ScreenCentre() + engine::Vec2(0, 6));
  w.Up(w.ScreenCentre() + engine::Vec2(0, 6));
  EXPECT_EQ(target.taps, 2);
  EXPECT_EQ(w.velocity(), engine::Vec3(0));
}

}  // namespace
}  // namespace seekertest
