// The props that react to taps, on the virtual clock: what each one does to the scene over
// time after a tap, what a second tap does, and a real tap that takes the seeker up a floor.
#include "SeekerWorld.h"

#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "game/seeker/Animated.h"
#include "game/seeker/Demontable.h"
#include "game/seeker/Door.h"
#include "game/seeker/Elevator.h"
#include "game/seeker/Furniture.h"
#include "game/seeker/HintIcon.h"
#include "game/seeker/Shootable.h"
#include "game/seeker/Stairs.h"
#include "game/seeker/Wagon.h"

namespace seekertest {
namespace {

using engine::Vec3;

float Yaw(const engine::Object& o) { return o.transform().localEulerAngles().y; }
// The difference goes through DeltaAngle, so full turns don't matter: an expected -100 also
// matches a yaw read back as 260.
bool Near(float a, float b, float tolerance = 0.5f) { return std::abs(engine::math::DeltaAngle(a, b)) < tolerance; }
// Degrees between an object's local orientation and the given Euler angles.
float TurnFrom(const engine::Object& o, const Vec3& euler) {
  // A quaternion and its negative are the same orientation, so the sign of the dot product is
  // dropped.
  const float d = std::abs(glm::dot(o.transform().localRotation(), engine::math::FromEuler(euler)));
  // The dot is the cosine of half the angle, hence the doubling: 0.5 gives 60, so a turn of 120
  // degrees. Rounding can push the dot of two equal orientations just above 1, where acos would
  // return NaN, so it is capped.
  return glm::degrees(2.0f * std::acos(std::min(1.0f, d)));
}

// A world with helpers that build props the way the map builder writes them.
struct PropWorld : SeekerWorld {
  // The count is played out first, so every test built on this world starts with the seeker
  // already under the player's control.
  PropWorld() { PlayAndWaitForControl(); }

  // The prop component goes on last, when the collider from Box and the hint child already exist.
  // Pass hint = false for a prop that gets its icon through a field or has none.
  template <class T> T& Prop(const std::string& name, const Vec3& at = Vec3(0, 0, 3), bool hint = true) {
    engine::Object* o = Box(name, at, {1, 2, 0.1f});
    if (hint) Hint(o);
    return o->AddComponent<T>();
  }
  engine::Object* Hint(engine::Object* parent) {
    engine::Object* h = e.CreateObject("Hint", parent);
    h->AddComponent<game::HintIcon>();
    return h;
  }
  // Inactive children are searched too, so a hidden hint is still found and its own flag is read.
  // The result is also false when the prop has no hint at all.
  static bool HintShown(const engine::Component& prop) {
    auto* h = prop.GetComponentInChildren<game::HintIcon>(true);
    return h && h->object().activeSelf();
  }
  // False both for a disabled collider and for a missing one; a test that needs to tell them apart
  // must look the component up itself.
  static bool ColliderOn(const engine::Component& prop) {
    auto* c = prop.object().GetComponent<engine::Collider>();
    return c && c->enabled();
  }
  // Kinematic by default, so a part hangs where it was placed until the prop under test lets it
  // go.
  engine::Rigidbody* Body(engine::Object* o, bool kinematic = true) {
    auto& b = o->AddComponent<engine::Rigidbody>();
    b.SetKinematic(kinematic);
    return &b;
  }
  engine::Vec3 SeekerAt() const { return seeker->transform().position(); }
};

// Time since the first tap drives the checks: open by 0.55 s, still open at 9.85 s, swinging shut
// at 10.25 s, closed and tappable again by 10.55 s.
TEST(PropDoor, OpensOnATapAndClosesAfterItsDelayWithItsColliderOffMeanwhile) {
  PropWorld w;
  auto& door = w.Prop<game::Door>("Door");
  door.endRot = {0, 90, 0};
  w.Frame();
  EXPECT_TRUE(PropWorld::HintShown(door));

  // An empty hit is enough here, as the door answers without being told which object or point was
  // struck.
  door.OnClick({});
  EXPECT_FALSE(PropWorld::ColliderOn(door)) << "an opening door cannot be tapped again";
  w.Step(0.55f);
  EXPECT_TRUE(Near(Yaw(door.object()), 90));
  w.Step(9.3f);  // 9.85 s after the tap
  EXPECT_TRUE(Near(Yaw(door.object()), 90)) << "still open just before its 10 s";
  EXPECT_FALSE(PropWorld::ColliderOn(door));
  w.Step(0.4f);
  EXPECT_FALSE(PropWorld::ColliderOn(door)) << "the collider comes back when the closing swing ends";
  w.Step(0.3f);
  EXPECT_TRUE(Near(Yaw(door.object()), 0));
  EXPECT_TRUE(PropWorld::ColliderOn(door));

  door.OnClick({});
  w.Step(0.55f);
  EXPECT_TRUE(Near(Yaw(door.object()), 90)) << "a closed door opens again";
}

// Both doors are tapped together and left for 20 s, twice the delay seen in the test above. A
// delay of 0 means never closing, not closing at once, and the open door's collider then stays off
// for good.
TEST(PropDoor, ADisabledDoorShowsNoHintAndIgnoresTapsAndOneWithoutDelayStaysOpen) {
  PropWorld w;
  auto& locked = w.Prop<game::Door>("Locked");
  locked.isEnabled = false;
  locked.endRot = {0, 90, 0};
  auto& forever = w.Prop<game::Door>("Forever", {3, 0, 3});
  forever.endRot = {0, -80, 0};
  forever.timeBeforeReset = 0;
  w.Frame();
  EXPECT_FALSE(PropWorld::HintShown(locked));
  locked.OnClick({});
  forever.OnClick({});
  w.Step(20);
  EXPECT_TRUE(Near(Yaw(locked.object()), 0));
  EXPECT_TRUE(PropWorld::ColliderOn(locked));
  EXPECT_TRUE(Near(Yaw(forever.object()), -80));
  EXPECT_FALSE(PropWorld::ColliderOn(forever));
}

// The component sits on the frame but turns a separate leaf. endRot is the angle to reach, not an
// amount to add: from 30 the leaf goes to 120, not to 150.
TEST(PropDoor, TheLeafTurnsWhileTheDoorsOwnObjectKeepsItsClosedAngles) {
  PropWorld w;
  engine::Object* frame = w.Box("Frame", {0, 0, 3}, {1, 2, 0.1f});
  frame->transform().SetEulerAngles({0, 30, 0});
  engine::Object* leaf = w.e.CreateObject("Leaf");
  leaf->transform().SetEulerAngles({0, 30, 0});
  auto& door = frame->AddComponent<game::Door>();
  door.gToRotate = leaf;
  door.endRot = {0, 120, 0};
  door.timeBeforeReset = 1;
  w.Frame();
  EXPECT_TRUE(Near(door._initialRot.y, 30));
  door.OnClick({});
  w.Step(0.6f);
  EXPECT_TRUE(Near(Yaw(*leaf), 120));
  EXPECT_TRUE(Near(Yaw(*frame), 30));
  // Now 1.6 s after the tap: the 1 s delay is over and the closing swing has had time to end back
  // at 30 degrees.
  w.Step(1.0f);
  EXPECT_TRUE(Near(Yaw(*leaf), 30));
}

// The cupboard starts both doors with one tap, then each door runs its own timer: 2 s for the
// left, 4 s for the right. The checks at 0.6, 2.6 and 4.6 s fall after the opening, the left
// closing and the right closing.
TEST(PropFurniture, OpensBothDoorsOnceAndEachClosesOnItsOwnDelay) {
  PropWorld w;
  // Built without the helper's hint, because the cupboard reaches its icon through a field that is
  // wired below.
  auto& cupboard = w.Prop<game::Furniture>("Cupboard", {0, 0, 3}, false);
  engine::Object* icon = w.Hint(&cupboard.object());
  auto& left = w.Prop<game::Door>("Left", {-0.3f, 0, 3.1f}, false);
  auto& right = w.Prop<game::Door>("Right", {0.3f, 0, 3.1f}, false);
  left.endRot = {0, -100, 0};
  left.timeBeforeReset = 2;
  right.endRot = {0, 100, 0};
  right.timeBeforeReset = 4;
  cupboard.leftDoor = &left;
  cupboard.rightDoor = &right;
  cupboard.icon = icon;
  w.Frame();

  cupboard.OnClick({});
  EXPECT_FALSE(PropWorld::ColliderOn(cupboard));
  EXPECT_FALSE(icon->activeSelf());
  w.Step(0.6f);
  EXPECT_TRUE(Near(Yaw(left.object()), -100));
  EXPECT_TRUE(Near(Yaw(right.object()), 100));
  w.Step(2.0f);
  EXPECT_TRUE(Near(Yaw(left.object()), 0)) << "the left door's 2 s are up";
  EXPECT_TRUE(Near(Yaw(right.object()), 100));
  w.Step(2.0f);
  EXPECT_TRUE(Near(Yaw(right.object()), 0));
  EXPECT_FALSE(PropWorld::ColliderOn(cupboard)) << "the furniture is used for good";
}

// Three steps rising along +Z, each turned to face up the stairs.
struct StairsWorld : PropWorld {
  // The steps stand at heights 0, 0.3 and 0.6 and at z 1.0, 1.4 and 1.8; the tests expect the
  // seeker at exactly these points.
  StairsWorld() {
    engine::Object* root = e.CreateObject("Stairs");
    stairs = &root->AddComponent<game::Stairs>();
    for (int i = 0; i < 3; ++i) {
      engine::Object* step = Box("Step" + std::to_string(i), {0, 0.3f * i, 1.0f + 0.4f * i}, {1, 0.1f, 0.4f});
      // The offset is in local units: scaled by the step's height of 0.1 it lowers the box by 0.05
      // m, half its thickness.
      step->GetComponent<engine::BoxCollider>()->SetCenter({0, -0.5f, 0});  // the tread's top at the step
      step->SetParent(root);
      stairs->_steps.emplace_back(step);
    }
    Frame();
  }
  // The stairs choose the direction from the object that was hit, so the hit carries just that.
  // The index must be below 3, as it is not checked.
  engine::RaycastHit On(size_t i) const {
    engine::RaycastHit hit;
    hit.object = stairs->_steps[i].get();
    return hit;
  }
  game::Stairs* stairs = nullptr;
};

// The walk takes 0.5 s to reach the tapped step and 1 s for each step after it, so the seeker
// stands on the three treads at 0.5, 1.5 and 2.5 s.
TEST(PropStairs, TheFirstStepWalksUpEveryStepInTurnAndTheLastBringsControlBack) {
  StairsWorld w;
  w.stairs->OnClick(w.On(0));
  EXPECT_FALSE(w.player->IsControllable);
  EXPECT_TRUE(w.character->_rbCharacter->isKinematic()) << "carried, not pushed, through the treads";
  w.Step(0.5f);
  EXPECT_NEAR(glm::distance(w.SeekerAt(), Vec3(0, 0, 1.0f)), 0, 0.02f);
  // The index already points at the next step while the seeker is on the first.
  EXPECT_EQ(w.stairs->_currentStep, 1);
  w.Step(1.0f);
  EXPECT_NEAR(glm::distance(w.SeekerAt(), Vec3(0, 0.3f, 1.4f)), 0, 0.02f);
  EXPECT_FALSE(w.player->IsControllable);
  w.Step(1.0f);
  EXPECT_NEAR(glm::distance(w.SeekerAt(), Vec3(0, 0.6f, 1.8f)), 0, 0.02f);
  // A little slack after the arrival at 2.5 s, so that the end of the last leg has been handled
  // before control is checked.
  w.Step(0.05f);
  EXPECT_TRUE(w.player->IsControllable);
  EXPECT_FALSE(w.character->_rbCharacter->isKinematic());
  EXPECT_TRUE(Near(w.seeker->transform().eulerAngles().y, 0));
}

TEST(PropStairs, TheLastStepWalksDownFacingTheOtherWayAndAMiddleStepDoesNothing) {
  StairsWorld w;
  // The middle step is tapped first, and control must remain with the player a frame later; the
  // same stairs then still answer a tap on the top step.
  w.stairs->OnClick(w.On(1));
  w.Frame();
  EXPECT_TRUE(w.player->IsControllable);
  w.stairs->OnClick(w.On(2));
  // 0.5 s to get to the top step, then two legs of 1 s down to the bottom one.
  w.Step(0.5f + 2.0f);
  EXPECT_NEAR(glm::distance(w.SeekerAt(), Vec3(0, 0, 1.0f)), 0, 0.02f);
  EXPECT_TRUE(Near(w.seeker->transform().eulerAngles().y, 180)) << "facing down the stairs";
  w.Step(0.05f);
  EXPECT_TRUE(w.player->IsControllable);
  // Going down, the index counts 2, 1, 0 and ends one below the first step.
  EXPECT_EQ(w.stairs->_currentStep, -1);
}

// With a yaw of 90 the wagon's local right is world -Z, so a ride of 3 m from z = 4 ends at z = 1.
// The wheels are started and stopped through the animator's speed, 0 at rest and 1 on the move.
TEST(PropWagon, RollsItsDistanceAlongItsRightWithTheWheelsTurningOnlyMeanwhileAndOnce) {
  PropWorld w;
  auto& wagon = w.Prop<game::Wagon>("Wagon", {0, 0, 4}, false);
  wagon.object().transform().SetEulerAngles({0, 90, 0});  // its right is -Z
  wagon.canvasInteraction = w.Hint(&wagon.object());
  auto& animator = wagon.object().AddComponent<engine::Animator>();
  animator.SetController({"Anim/Props/Wagon", w.e.resources().Load<engine::AnimatorController>("Anim/Props/Wagon")});
  wagon.animator = &animator;
  wagon.moveDistance = 3;
  wagon.timeToMove = 2;
  w.Frame();
  EXPECT_EQ(animator.speed(), 0);

  wagon.OnClick({});
  EXPECT_EQ(animator.speed(), 1);
  EXPECT_FALSE(wagon.canvasInteraction->activeSelf());
  w.Step(1.0f);
  // Halfway through the 2 s the wagon must have covered more than 1 of its 3 m, which leaves room
  // for easing.
  EXPECT_LT(wagon.transform().position().z, 3.0f);
  w.Step(1.05f);
  EXPECT_NEAR(glm::distance(wagon.transform().position(), Vec3(0, 0, 1)), 0, 1e-3f);
  EXPECT_EQ(animator.speed(), 0);
  // A second ride would carry the wagon on to z = -2, so finding it at 1 after another full ride
  // time proves the tap was ignored.
  wagon.OnClick({});
  w.Step(2.1f);
  EXPECT_NEAR(wagon.transform().position().z, 1, 1e-3f) << "one ride only";
}

TEST(PropAnimated, PlaysItsActionOnceAndLosesItsCollider) {
  PropWorld w;
  auto& box = w.Prop<game::Animated>("ToyBox");
  engine::Object* lid = w.e.CreateObject("Moving", &box.object());
  auto& animator = box.object().AddComponent<engine::Animator>();
  animator.SetController({"Anim/Props/Lid", w.e.resources().Load<engine::AnimatorController>("Anim/Props/Lid")});
  w.Frame();
  EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("Rest"));
  box.OnClick({});
  EXPECT_FALSE(PropWorld::HintShown(box));
  EXPECT_FALSE(PropWorld::ColliderOn(box));
  w.Step(1.0f);
  EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("Action"));
  // The whole orientation is compared, since a pitch beyond 90 degrees may read back as a
  // different but equal set of Euler angles: -110, 0, 0 is also -70, 180, 180.
  EXPECT_LT(TurnFrom(*lid, {-110, 0, 0}), 2.0f) << "the lid stands open at the clip's end";
}

// A panel held by two screws, optionally with a door that swings open.
struct CabinetWorld : PropWorld {
  // Screws, end points and times are parallel lists, filled together so that index i means the
  // same screw in all three. Each screw has 0.15 m to travel, from z 2.85 to 2.7. The values in
  // speed act as durations in seconds: 1 for screw 0 and 2 for screw 1.
  explicit CabinetWorld(bool withFrigo) {
    cabinet = &Prop<game::Demontable>("Cabinet");
    panel = Box("Panel", {0, 1, 2.9f}, {0.8f, 1.2f, 0.05f});
    Body(panel);
    cabinet->door = panel;
    for (int i = 0; i < 2; ++i) {
      engine::Object* screw = Box("Screw" + std::to_string(i), {-0.3f + 0.6f * i, 1.5f, 2.85f}, {0.05f, 0.05f, 0.05f});
      Body(screw);
      engine::Object* end = e.CreateObject("ScrewEnd" + std::to_string(i));
      end->transform().SetPosition({-0.3f + 0.6f * i, 1.5f, 2.7f});
      cabinet->screws.emplace_back(screw);
      cabinet->swrewEndPos.emplace_back(end);
      cabinet->speed.push_back(1.0f + i);
    }
    // Without this part the field stays unset, and the cabinet must still drop its screws and
    // panel.
    if (withFrigo) {
      frigo = e.CreateObject("Fridge door");
      cabinet->frigo = frigo;
    }
    Frame();
  }
  engine::Rigidbody* ScrewBody(size_t i) const { return cabinet->screws[i]->GetComponent<engine::Rigidbody>(); }
  game::Demontable* cabinet = nullptr;
  engine::Object* panel = nullptr;
  engine::Object* frigo = nullptr;
};

TEST(PropDemontable, EveryScrewTurnsOutOnItsOwnTimeThenDropsAndTheFirstFreesThePanel) {
  CabinetWorld w(/*withFrigo=*/true);
  w.cabinet->OnClick({});
  EXPECT_TRUE(w.cabinet->open);
  EXPECT_FALSE(PropWorld::HintShown(*w.cabinet));
  w.Step(0.5f);
  // Out-quad at half time gives 1 - 0.5 * 0.5 = 0.75 of the way, so z is about 2.7375.
  EXPECT_NEAR(w.cabinet->screws[0]->transform().position().z, 2.85f - 0.15f * 0.75f, 0.01f) << "half the time, out-quad";
  w.Step(0.55f);
  EXPECT_FALSE(w.ScrewBody(0)->isKinematic()) << "screw 0 is out after its second and drops";
  EXPECT_TRUE(w.ScrewBody(0)->useGravity());
  EXPECT_TRUE(w.ScrewBody(1)->isKinematic()) << "screw 1 takes two seconds";
  EXPECT_FALSE(w.panel->GetComponent<engine::Rigidbody>()->isKinematic());
  w.Step(1.0f);
  EXPECT_FALSE(w.ScrewBody(1)->isKinematic());
  // The panel started at 2.9, so it has moved more than 5 cm towards the seeker.
  EXPECT_LT(w.panel->transform().position().z, 2.85f) << "the panel was pushed off";
  // 4.15 s after the tap, by when the swinging part has finished its turn.
  w.Step(2.1f);
  EXPECT_TRUE(Near(w.frigo->transform().localEulerAngles().y, -120, 1));
}

TEST(PropDemontable, WithoutASwingingPartTheScrewsAndPanelStillDropAndASecondTapDoesNothing) {
  CabinetWorld w(/*withFrigo=*/false);
  w.cabinet->OnClick({});
  w.Step(2.1f);
  EXPECT_FALSE(w.ScrewBody(0)->isKinematic());
  EXPECT_FALSE(w.ScrewBody(1)->isKinematic());
  EXPECT_FALSE(w.panel->GetComponent<engine::Rigidbody>()->isKinematic());
  // Screw 1 has just been released and is falling. Another pull towards its end point at height
  // 1.5 would lift it, so its height must not grow in the frame after the second tap.
  const Vec3 screwAt = w.cabinet->screws[1]->transform().position();
  w.cabinet->OnClick({});
  w.Frame();
  EXPECT_LT(w.cabinet->screws[1]->transform().position().y, screwAt.y + 1e-4f) << "no second unscrewing";
}

TEST(PropShootable, KnocksEveryBodyAwayFromTheSeekerOnceAndShrinksThem) {
  PropWorld w;
  auto& vase = w.Prop<game::Shootable>("Vases");
  std::vector<engine::Object*> pieces;
  for (int i = 0; i < 2; ++i) {
    pieces.push_back(w.Box("Piece" + std::to_string(i), {-0.5f + i, 1.2f, 3}, {0.2f, 0.2f, 0.2f}));
    pieces.back()->SetParent(&vase.object());
    // Set after parenting: the prop itself is scaled by 1, 2 and 0.1, and the shrinking is checked
    // on the local scale, which must start from a known 0.3.
    pieces.back()->transform().SetLocalScale(Vec3(0.3f));
    w.Body(pieces.back());
  }
  // This frame comes before the tap, and by its end the prop must have listed the bodies of both
  // children.
  w.Frame();
  ASSERT_EQ(vase._rigidbodies.size(), 2u);
  vase.OnClick({});
  EXPECT_TRUE(vase.shot);
  EXPECT_FALSE(PropWorld::HintShown(vase));
  w.Step(0.2f);
  EXPECT_EQ(vase.object().GetComponent<engine::Collider>(), nullptr) << "the prop's collider is destroyed";
  for (engine::Object* p : pieces) {
    EXPECT_FALSE(p->GetComponent<engine::Rigidbody>()->isKinematic());
    // The pieces started at z = 3, so each has flown over half a metre in 0.2 s.
    EXPECT_GT(p->transform().position().z, 3.5f) << "thrown along the seeker's forward (+Z)";
  }
  w.Step(4.0f);
  for (engine::Object* p : pieces) EXPECT_NEAR(p->transform().localScale().x, game::Shootable::kShrunkScale, 1e-3f);
  vase.OnClick({});
  EXPECT_TRUE(vase.shot);
}

// A stack of trays on a stand, 1 m in front of a wall as thin as the maps' walls; light
// pieces (as they once were in content) and the content's own.
TEST(PropShootable, KnockedOverPiecesToppleAndSettleInTheRoomWhateverTheirMass) {
  for (float mass : {0.3f, 5.0f}) {
    SCOPED_TRACE(mass);
    PropWorld w;
    w.Box("Floor", {0, -0.5f, 3}, {8, 1, 8});
    w.Box("Wall", {0, 1.5f, 4.5f}, {8, 3, 0.12f});
    w.Box("Stand", {0, 0.4f, 3.5f}, {0.8f, 0.8f, 0.4f});
    auto& stack = w.Prop<game::Shootable>("TrayStack", {0, 1.1f, 3.5f});
    std::vector<engine::Rigidbody*> pieces;
    for (int i = 0; i < 3; ++i) {
      engine::Object* piece = w.Box("Piece" + std::to_string(i), {-0.25f + 0.25f * i, 0.92f, 3.5f}, Vec3(0.22f));
      piece->SetParent(&stack.object());
      pieces.push_back(w.Body(piece));
      pieces.back()->SetMass(mass);
    }
    w.Frame();
    stack.OnClick({});
    for (int frame = 0; frame < 30; ++frame) {
      w.Frame();
      for (engine::Rigidbody* p : pieces)
        EXPECT_LE(glm::length(p->velocity()), game::Shootable::kMaxThrowSpeed + 1.0f) << "knocked, not shot";
    }
    w.Step(5.0f);
    for (engine::Rigidbody* p : pieces) {
      const Vec3 at = p->transform().position();
      EXPECT_LT(at.z, 4.5f) << "stays on this side of the wall";
      EXPECT_GT(at.y, -0.05f) << "lies on the floor";
      EXPECT_LT(glm::length(p->velocity()), 0.5f) << "and settles";
    }
  }
}

// A cabin in a shaft 2 m ahead of the seeker, with stops at floor 0 and floor 3.
struct ElevatorWorld : PropWorld {
  // Floor surfaces lie at 0 and 3 m, with the cabin and both standing points 5 cm above them. The
  // upper slab ends at z = 3, which leaves the shaft at z = 4 open for the cabin. The stops refer
  // to each other, so they are linked once both exist and before the build is closed.
  ElevatorWorld() {
    e.BeginBuild();
    engine::Object* root = e.CreateObject("Lift_p0");
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20})->SetParent(root);
    Box("Upstairs", {0, 2.5f, 0}, {6, 1, 6})->SetParent(root);
    cabin = e.CreateObject("Cabin", root);
    cabin->transform().SetPosition({0, 0.05f, 4});
    for (int floor = 0; floor < 2; ++floor) {
      engine::Object* stop = Box("Stop" + std::to_string(floor), {0, 3.0f * floor + 1.2f, 2.5f}, {1.2f, 2.4f, 0.1f});
      stop->SetParent(root);
      auto& e2 = stop->AddComponent<game::Elevator>();
      e2.haveElevator = floor == 0;
      e2.canvas = Hint(stop);
      e2.elevator = cabin;
      engine::Object* stand = e.CreateObject("posInt", root);
      stand->transform().SetPosition({0, 3.0f * floor + 0.05f, 4});
      e2.posInt = stand;
      // In both lists index 0 is the landing's leaf and index 1 the cabin's, an order the ride
      // test relies on. Each stop gets its own pair of cabin leaves.
      for (int side = 0; side < 2; ++side) {
        auto& leaves = side == 0 ? e2.doorLeft : e2.doorRight;
        engine::Object* landing = e.CreateObject("Landing" + std::to_string(side), stop);
        landing->transform().SetLocalPosition({side == 0 ? -0.3f : 0.3f, 0, 0});
        leaves.emplace_back(landing);
        engine::Object* cabinLeaf = e.CreateObject("CabinDoor" + std::to_string(floor) + std::to_string(side), cabin);
        cabinLeaf->transform().SetLocalPosition({side == 0 ? -0.3f : 0.3f, 1, -0.6f});
        leaves.emplace_back(cabinLeaf);
      }
      stops[floor] = &e2;
    }
    stops[0]->seconElevator = stops[1];
    stops[1]->seconElevator = stops[0];
    e.EndBuild();
    Frame();
  }
  game::Elevator* stops[2] = {nullptr, nullptr};
  engine::Object* cabin = nullptr;
};

TEST(PropElevator, ARideTakesTheSeekerToTheOtherFloorWhereItCalledFromAndOnlyTheOtherStopAnswersThen) {
  ElevatorWorld w;
  auto& down = *w.stops[0];
  auto& up = *w.stops[1];
  EXPECT_TRUE(down.canvas->activeSelf());
  EXPECT_FALSE(up.canvas->activeSelf());
  w.seeker->transform().SetPosition({0.2f, 0.05f, 1.0f});
  w.Frame();
  const Vec3 calledFrom = w.SeekerAt();

  down.OnClick({});
  EXPECT_FALSE(down.haveElevator);
  EXPECT_FALSE(down.canvas->activeSelf());
  EXPECT_TRUE(w.character->_rbCharacter->isKinematic());
  w.Step(1.0f);
  EXPECT_NEAR(down.doorLeft[0]->transform().localPosition().x, -0.3f - 2, 1e-3f) << "the doors are open";
  EXPECT_NEAR(down.doorRight[1]->transform().localPosition().x, 0.3f + 2, 1e-3f);
  w.Step(0.95f);
  EXPECT_NEAR(glm::distance(w.SeekerAt(), Vec3(0, 0.05f, 4)), 0, 0.02f) << "standing in the cabin";
  w.Step(0.1f);
  EXPECT_EQ(w.seeker->parent(), w.cabin);
  w.Step(1.5f);
  EXPECT_NEAR(w.cabin->transform().position().y, 3.05f, 1e-3f);
  EXPECT_NEAR(w.SeekerAt().y, 3.05f, 0.02f) << "the seeker rode with the cabin";
  EXPECT_EQ(w.seeker->parent(), &w.player->object());
  EXPECT_TRUE(up.canvas->activeSelf());
  EXPECT_FALSE(w.player->IsControllable) << "the ride keeps control until the seeker is out";
  EXPECT_TRUE(w.character->_rbCharacter->isKinematic());
  w.Step(0.5f);
  EXPECT_NEAR(glm::distance(w.SeekerAt(), Vec3(calledFrom.x, 3.05f, calledFrom.z)), 0, 0.02f);
  EXPECT_TRUE(w.player->IsControllable);
  EXPECT_FALSE(w.character->_rbCharacter->isKinematic());
  EXPECT_TRUE(w.character->_rbCharacter->useGravity());
  EXPECT_TRUE(up.haveElevator);

  down.OnClick({});
  EXPECT_FALSE(w.character->_rbCharacter->isKinematic()) << "the stop just used ignores taps";
  up.OnClick({});
  w.Step(2.0f + 1.5f + 0.6f);
  EXPECT_NEAR(w.SeekerAt().y, 0.05f, 0.05f) << "and the other one brings the seeker back";
  EXPECT_TRUE(down.haveElevator);
  EXPECT_FALSE(up.haveElevator);
}

TEST(PropElevator, ARealTapOnTheCallPanelRidesTheSeekerUpAFloor) {
  ElevatorWorld w;
  w.LookLevel();
  w.seeker->transform().SetPosition({0, 0.05f, 1.0f});
  w.Frame();
  const Vec3 panel = w.stops[0]->transform().position();
  // Aimed at the panel at the camera's own height, so with a level gaze the ray runs straight
  // ahead into the stop's box, which spans 0 to 2.4 m.
  w.Tap(w.ScreenPointOf({panel.x, w.camera->transform().position().y, panel.z}));
  EXPECT_FALSE(w.stops[0]->haveElevator) << "the tap reached the stop";
  w.Step(2.0f + 1.5f + 0.6f);
  EXPECT_NEAR(w.SeekerAt().y, 3.05f, 0.05f);
  EXPECT_TRUE(w.player->IsControllable);
}

TEST(PropStairs, ARealTapOnTheBottomStepWalksTheSeekerUp) {
  StairsWorld w;
  w.seeker->transform().SetPosition({0, 0.05f, 0});
  w.Frame();
  // The step's position is the top of its tread, so the ray is aimed at the surface a player would
  // touch.
  w.Tap(w.ScreenPointOf(w.stairs->_steps[0]->transform().position()));
  // One second more than the 2.5 s the climb needs.
  w.Step(0.5f + 3.0f);
  EXPECT_NEAR(glm::distance(w.SeekerAt(), Vec3(0, 0.6f, 1.8f)), 0, 0.02f);
  EXPECT_TRUE(w.player->IsControllable);
}

// Play ends while a prop carries the seeker: Back home, a skip to the win, a loss.
constexpr States kPlayEnds[] = {States::Home, States::Win, States::Lose};

TEST(PropElevator, PlayEndingDuringTheRideGivesTheSeekerBackWalkingAndItOutlivesTheMap) {
  for (States ending : kPlayEnds) {
    SCOPED_TRACE(static_cast<int>(ending));
    ElevatorWorld w;
    w.seeker->transform().SetPosition({0, 0.05f, 1.0f});
    w.Frame();
    w.stops[0]->OnClick({});
    w.Step(2.0f + 0.5f);
    ASSERT_EQ(w.seeker->parent(), w.cabin) << "riding";
    EXPECT_FALSE(w.player->IsControllable) << "no Back during the ride";
    w.game->SetState(ending);
    EXPECT_EQ(w.seeker->parent(), &w.player->object());
    EXPECT_FALSE(w.character->_rbCharacter->isKinematic());
    const Vec3 left = w.SeekerAt();
    w.e.Destroy(w.cabin->parent());  // the map goes
    w.Step(2.0f);
    ASSERT_NE(w.player->character.get(), nullptr) << "the seeker is still there";
    EXPECT_LT(std::abs(w.SeekerAt().x - left.x) + std::abs(w.SeekerAt().z - left.z), 0.01f)
        << "no step out arrives later";
  }
}

TEST(PropStairs, PlayEndingDuringAWalkLeavesTheSeekerDynamicAndNoFurtherStepComes) {
  for (States ending : kPlayEnds) {
    SCOPED_TRACE(static_cast<int>(ending));
    StairsWorld w;
    w.stairs->OnClick(w.On(0));
    w.Step(1.0f);
    ASSERT_TRUE(w.character->_rbCharacter->isKinematic());
    w.game->SetState(ending);
    EXPECT_FALSE(w.character->_rbCharacter->isKinematic());
    const float z = w.SeekerAt().z;
    w.e.Destroy(&w.stairs->object());  // the map goes
    w.Step(3.0f);
    EXPECT_FALSE(w.character->_rbCharacter->isKinematic());
    EXPECT_NEAR(w.SeekerAt().z, z, 0.01f) << "no further step comes";
    w.game->SetState(States::Playing);
    w.Step(Character::TIME_TO_HIDE + 0.1f);
    EXPECT_TRUE(w.player->IsControllable) << "the next level is played";
  }
}

}  // namespace
}  // namespace seekertest
