/*
 * Checks the enter and exit messages exchanged by a trigger zone and the colliders that meet it.
 * Step lets the world find overlaps, and a TriggerLog on each side records what arrived and in
 * what order. Enters are read after a step, while exits caused by disabling, deactivating or
 * immediate destruction are expected as soon as the call returns.
 */
#include "PhysicsFixture.h"

namespace phystest {
namespace {

// A trigger zone around the origin and a seeker ball tagged "Player".
class Triggers : public PhysicsTest {
protected:
  Triggers() {
    zone = Make("Zone", Vec3(0));
    // The zone spans -1 to 1 on each axis, so a seeker ball of radius 0.25 on the y axis touches
    // it while its centre is within 1.25 of the origin.
    Box(zone, Vec3(2)).SetTrigger(true);
    zoneLog = &zone->AddComponent<TriggerLog>();
  }

  // Each call points `seekerLog` at the new seeker's log, which is valid only as long as that
  // seeker lives.
  Object* Seeker(const Vec3& at, bool gravity) {
    Object* seeker = Make("Seeker", at);
    seeker->SetTag("Player");
    Sphere(seeker, 0.25f);
    Body(seeker).SetUseGravity(gravity);
    seekerLog = &seeker->AddComponent<TriggerLog>();
    return seeker;
  }

  Object* zone;
  TriggerLog* zoneLog;
  TriggerLog* seekerLog = nullptr;
};

TEST_F(Triggers, ABodyFallingThroughEntersAndLeavesOnceEach) {
  Seeker(Vec3(0, 3, 0), true);
  // From y 3 the ball touches the zone after about 0.6 s and leaves it after about 0.93 s, so 0.7
  // s falls inside the overlap and the next second ends well past it.
  Step(0.7f);
  EXPECT_EQ(zoneLog->lines, (Lines{"enter Seeker Player"}));
  EXPECT_EQ(seekerLog->lines, (Lines{"enter Zone Untagged"}));
  Step(1);
  EXPECT_EQ(zoneLog->lines, (Lines{"enter Seeker Player", "exit Seeker Player"}));
  EXPECT_EQ(seekerLog->lines, (Lines{"enter Zone Untagged", "exit Zone Untagged"}));
}

TEST_F(Triggers, APartOnAChildTellsItsOwnObjectAndTheBodysObject) {
  Object* seeker = Make("Seeker", Vec3(0, 5, 0));
  Body(seeker).SetUseGravity(false);
  auto& bodyLog = seeker->AddComponent<TriggerLog>();
  Object* feet = Make("Feet", Vec3(0, 4, 0), seeker);
  Sphere(feet, 0.25f);
  auto& feetLog = feet->AddComponent<TriggerLog>();
  Step(0.1f);
  seeker->transform().SetPosition(Vec3(0, 1, 0));  // feet at the origin
  Step(0.04f);
  // The zone hears of the overlap once and by the part's name, while on the other side both the
  // part and the body's object are told.
  EXPECT_EQ(zoneLog->lines, (Lines{"enter Feet Untagged"}));
  EXPECT_EQ(feetLog.lines, (Lines{"enter Zone Untagged"}));
  EXPECT_EQ(bodyLog.lines, (Lines{"enter Zone Untagged"}));
}

TEST_F(Triggers, TwoThingsWithoutABodyNeverMeet) {
  Object* crate = Make("Crate", Vec3(0));
  Box(crate, Vec3(0.5f));
  auto& crateLog = crate->AddComponent<TriggerLog>();
  // The crate sits inside the zone all this time, but neither of them has a Rigidbody.
  Step(0.2f);
  EXPECT_TRUE(zoneLog->lines.empty());
  EXPECT_TRUE(crateLog.lines.empty());

  // A kinematic body is enough.
  Body(crate, true);
  // The crate has not moved; giving its existing collider a body is what starts the overlap.
  Step(0.04f);
  EXPECT_EQ(zoneLog->lines, (Lines{"enter Crate Untagged"}));
}

// Whatever takes the seeker's collider out of the world inside the zone ends the overlap.
struct LeaveCase {
  const char* what;
  std::function<void(Engine&, Object* seeker)> leave;
  bool needsFrameEnd;  // takes effect at the end of the frame
};

TEST_F(Triggers, LeavingTheWorldInsideTheVolumeIsAnExit) {
  const std::vector<LeaveCase> cases = {
      {"collider disabled", [](Engine&, Object* s) { s->GetComponent<Collider>()->SetEnabled(false); }, false},
      {"object deactivated", [](Engine&, Object* s) { s->SetActive(false); }, false},
      {"object destroyed immediately", [](Engine& e, Object* s) { e.DestroyImmediate(s); }, false},
      {"collider destroyed immediately",
       [](Engine& e, Object* s) { e.DestroyImmediate(s->GetComponent<Collider>()); }, false},
      {"object destroyed at the end of the frame", [](Engine& e, Object* s) { e.Destroy(s); }, true},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.what);
    Object* seeker = Seeker(Vec3(0), false);
    // Tells later whether the seeker survived `leave`, when the raw pointer may no longer be used.
    const Ref<Object> seekerRef(seeker);
    Step(0.04f);
    ASSERT_EQ(zoneLog->lines, (Lines{"enter Seeker Player"}));
    c.leave(engine, seeker);
    if (c.needsFrameEnd) {
      // Destroy is deferred, so the overlap still stands until the next Tick finishes the frame.
      EXPECT_EQ(zoneLog->lines.size(), 1u);
      engine.Tick(0.02f);
    }
    EXPECT_EQ(zoneLog->lines, (Lines{"enter Seeker Player", "exit Seeker Player"}));
    Step(0.04f);
    EXPECT_EQ(zoneLog->lines.size(), 2u) << "nothing more";
    // Seekers that were only disabled, deactivated or stripped of their collider still exist and
    // must go before the next case adds its own. The log is cleared last, so nothing from this
    // cleanup reaches that case.
    if (Object* left = seekerRef.get()) engine.DestroyImmediate(left);
    zoneLog->lines.clear();
  }
}

TEST_F(Triggers, ASwitchedOffColliderTellsBothSidesAndEntersAgainWhenSwitchedOn) {
  Object* seeker = Seeker(Vec3(0), false);
  Step(0.04f);
  auto* collider = seeker->GetComponent<Collider>();
  collider->SetEnabled(false);
  // No step has run since the switch, yet both sides must already have their exit.
  EXPECT_EQ(zoneLog->lines, (Lines{"enter Seeker Player", "exit Seeker Player"}));
  EXPECT_EQ(seekerLog->lines, (Lines{"enter Zone Untagged", "exit Zone Untagged"}));
  collider->SetEnabled(true);
  Step(0.04f);
  EXPECT_EQ(zoneLog->lines, (Lines{"enter Seeker Player", "exit Seeker Player", "enter Seeker Player"}));

  // Switching off the zone's own collider must end the overlap for both sides too.
  zone->GetComponent<Collider>()->SetEnabled(false);
  EXPECT_EQ(zoneLog->lines.back(), "exit Seeker Player");
  EXPECT_EQ(seekerLog->lines, (Lines{"enter Zone Untagged", "exit Zone Untagged", "enter Zone Untagged", "exit Zone Untagged"}));
}

TEST_F(Triggers, APartDestroyedInsideTellsTheBodysObject) {
  // The seeker's own ball hangs at y 5, far outside the zone, so the feet alone make the overlap.
  Object* seeker = Seeker(Vec3(0, 5, 0), false);
  Object* feet = Make("Feet", Vec3(0), seeker);
  Sphere(feet, 0.25f);
  Step(0.04f);
  ASSERT_EQ(seekerLog->lines, (Lines{"enter Zone Untagged"}));
  engine.DestroyImmediate(feet);
  EXPECT_EQ(seekerLog->lines, (Lines{"enter Zone Untagged", "exit Zone Untagged"}));
  // The exit still carries the name of the destroyed part, so the message has to be delivered
  // while the object can be read. The tag is the part's own and not the seeker's "Player".
  EXPECT_EQ(zoneLog->lines, (Lines{"enter Feet Untagged", "exit Feet Untagged"}));
}

TEST_F(Triggers, AnEnterHandlerThatDestroysTheOtherSideEndsThePairCleanly) {
  // The seeker is destroyed while its enter message is still being handled. TriggerLog writes its
  // line before calling `onEnter`, so the enter is logged ahead of the exit this causes.
  zoneLog->onEnter = [&](Component& other) { engine.DestroyImmediate(&other.object()); };
  Seeker(Vec3(0), false);
  Step(0.1f);
  // Only the zone's log is read here, since the seeker's went away with its object.
  EXPECT_EQ(zoneLog->lines, (Lines{"enter Seeker Player", "exit Seeker Player"}));
  EXPECT_EQ(engine.FindObject("Seeker"), nullptr);
}

}  // namespace
}  // namespace phystest
