// The seeker character on the virtual clock: the count at the start of play, walking and
// stopping its body, scripted moves, the tap ray and what it reaches, a found kid recorded
// and then shown on the slate, the tools in hand and the hand skins.
#include "SeekerWorld.h"

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/level/Kid.h"
#include "game/level/KidGenerator.h"
#include "game/level/Map.h"
#include "game/level/Skin.h"
#include "game/level/Spot.h"
#include "game/seeker/CharacterAnim.h"
#include "game/seeker/ResetAnimationParam.h"
#include "engine/render/OutlineHighlighter.h"

#include <algorithm>

namespace seekertest {

// Sits on the slate and notes what the player would see the moment the slate appears.
class SlateWatcher : public engine::Component {
  HS_COMPONENT(SlateWatcher)
public:
  // One entry per opening, parallel to the list below, so the size also counts how often the slate
  // appeared.
  std::vector<std::vector<game::KidSate>> storedWhenShown;
  std::vector<bool> kidHiddenWhenShown;
  engine::Ref<game::Kid> watchedKid;
  // Runs as the slate becomes active and copies the store at that instant. Reading the store after
  // the tap would show only the final state, not whether the write came before the slate.
  void OnEnable() override {
    storedWhenShown.push_back(game::QVBehaviour::DATAMANAGER->GetKidHuge());
    // Also false while no kid is being watched, so a test must set watchedKid before the tap for
    // this entry to mean anything.
    kidHiddenWhenShown.push_back(watchedKid && watchedKid->_isHidden);
  }
  static void Reflect(engine::Reflector<SlateWatcher>&) {}
};
HS_REGISTER_COMPONENT(SlateWatcher, 0)

namespace {

using game::Kid;
using game::KidSate;

// The seeker's start at the origin facing +Z; two kids placed aside that hide on two
// standing spots 1.5 m in front of the seeker, facing it.
struct KidsInFront : SeekerWorld {
  KidsInFront() {
    e.BeginBuild();
    // Attached before the map is built and play starts, so the first opening is already recorded.
    watcher = &slate->object().AddComponent<SlateWatcher>();
    e.EndBuild();
    // The spots come out at x = -0.5 and x = 0.5, both at z = 1.5, about 1.58 m from the seeker
    // along the ground and so inside its 2 m reach. The placeholders stand well aside at x = 4 and
    // x = 5.
    BuildMap({.name = "Front_p0",
              .placeholders = 2,
              .spots = {HideType::StandUp, HideType::StandUp},
              .start = {0, 0, 0},
              .firstPlaceholder = {4, 0, 4},
              .placeholderStep = {1, 0, 0},
              .firstSpot = {-0.5f, 0, 1.5f},
              .spotStep = {1, 0, 0}});
    Frame();  // the map places the kids
    Frame();  // ... and they start listening to the game
    game->SetState(States::Playing);
    // Waits out the opening count plus a small margin, since the seeker has no control until it
    // ends.
    Step(Character::TIME_TO_HIDE + 0.1f);
  }
  // Where the finger goes to tap kid `i`.
  engine::Vec2 OnKid(size_t i) {
    // Aims at the centre of the kid's capsule, taken from local to world space and then to the
    // screen. The index is checked by at(), which throws when it is out of range.
    auto* body = map->kidsInMap.at(i)->GetComponentInChildren<engine::CapsuleCollider>();
    return ScreenPointOf(body->transform().TransformPoint(body->center()));
  }
  SlateWatcher* watcher = nullptr;
};

TEST(SeekerCount, PlayStartsWithTheEyesCoveredForThreeSeconds) {
  SeekerWorld w;
  w.game->SetState(States::Playing);
  w.Frame();
  EXPECT_FALSE(w.player->IsControllable);
  EXPECT_TRUE(w.character->_animator->GetBool("HideEyes"));
  EXPECT_FALSE(w.slateButton->activeSelf());
  // Stops 0.1 s short of the end; the later 0.15 s step crosses it, about 3.05 s after the start.
  w.Step(Character::TIME_TO_HIDE - 0.1f);
  EXPECT_FALSE(w.player->IsControllable);
  EXPECT_FALSE(w.slateButton->activeSelf());
  w.Step(0.15f);
  EXPECT_TRUE(w.player->IsControllable);
  EXPECT_TRUE(w.slateButton->activeSelf()) << "the in-game buttons come back with control";
  EXPECT_FALSE(w.character->_animator->GetBool("HideEyes"));
}

TEST(SeekerBody, WalkingKeepsTheFallAndStoppingEndsIt) {
  SeekerWorld w;
  w.PlayAndWaitForControl();
  // No floor is built, so with gravity on the seeker gains a downward speed that the walking
  // checks can compare against.
  w.character->SetGravity(true);
  w.Step(0.5f);
  const float vy = w.velocity().y;
  ASSERT_LT(vy, -1.0f) << "nothing below: the seeker falls";

  // Move replaces the horizontal velocity with ratio times movementSpeed and leaves the vertical
  // part alone.
  w.character->Move(-0.5f);
  EXPECT_FLOAT_EQ(w.velocity().y, vy);
  EXPECT_NEAR(w.velocity().z, -0.5f * w.character->movementSpeed, 1e-4f) << "a negative ratio walks backwards";
  // The height is dropped before the direction sets the speed. Were {0, 5, 1} normalised as it
  // stands, z would get only about a fifth of movementSpeed.
  w.character->Move(1, {0, 5, 1});
  EXPECT_NEAR(w.velocity().z, w.character->movementSpeed, 1e-4f) << "the vertical part of the direction is ignored";
  EXPECT_FLOAT_EQ(w.velocity().y, vy);

  // Unlike Move, this clears all three axes, so the fall ends as well.
  w.character->StopMoving();
  EXPECT_EQ(w.velocity(), engine::Vec3(0));
  EXPECT_FALSE(w.Walking());
}

TEST(SeekerBody, CollisionsNeverSpinTheSeeker) {
  SeekerWorld w;
  w.PlayAndWaitForControl();
  // The spin is set directly, standing in for what a collision would give the body.
  w.character->_rbCharacter->SetAngularVelocity({0, 3, 0});
  w.Step(0.05f);
  EXPECT_EQ(w.character->_rbCharacter->angularVelocity(), engine::Vec3(0));
}

TEST(SeekerMoveTo, TurnsAndMovesWithoutControlAndKeepsItsPitch) {
  SeekerWorld w;
  w.PlayAndWaitForControl();
  w.seeker->transform().SetEulerAngles({10, 30, 0});
  bool controlAtCompletion = false;
  int completions = 0;
  // Starting from pitch 10 and yaw 30, a request for (45, 120, 5) must end at (10, 120, 5): yaw
  // and roll are taken over, pitch is not. The callback captures locals by reference, so they have
  // to live until the move completes.
  w.character->MoveTo({1, 2, 3}, {45, 120, 5}, 0.5f, [&] {
    controlAtCompletion = w.player->IsControllable;
    ++completions;
  });
  // Half of the 0.5 s move: control is withheld and the callback has not run. The next step brings
  // the total to 0.55 s, just past the end.
  w.Step(0.25f);
  EXPECT_FALSE(w.player->IsControllable);
  EXPECT_EQ(completions, 0);
  w.Step(0.3f);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(controlAtCompletion) << "control is back before the continuation runs";
  const engine::Vec3 euler = w.seeker->transform().eulerAngles();
  // DeltaAngle compares around the circle, so an equal angle written a full turn away still
  // passes.
  EXPECT_NEAR(engine::math::DeltaAngle(euler.x, 10), 0, 1e-2f) << "pitch kept, the requested 45 ignored";
  EXPECT_NEAR(engine::math::DeltaAngle(euler.y, 120), 0, 1e-2f);
  EXPECT_NEAR(engine::math::DeltaAngle(euler.z, 5), 0, 1e-2f);
  EXPECT_NEAR(glm::distance(w.seeker->transform().position(), engine::Vec3(1, 2, 3)), 0, 1e-4f);
}

TEST(SeekerTap, TheRayPassesTheIgnoredLayersAndStopsAtTheFirstOtherCollider) {
  SeekerWorld w;
  // With a level view, boxes offset along Z from the eye line up behind one another at the screen
  // centre.
  w.LookLevel();
  const engine::Vec3 eye = w.camera->transform().position();
  // Both boxes lie nearer than the knob, one on the "Player" layer and one on "InteractIgnored"; a
  // ray that stopped at either would leave the drawer untapped.
  w.Box("Teammate", eye + engine::Vec3(0, 0, 0.4f), {0.3f, 0.3f, 0.1f}, "Player");
  w.Box("Glass", eye + engine::Vec3(0, 0, 0.7f), {0.3f, 0.3f, 0.1f}, "InteractIgnored");
  // The prop's receiver sits on its root; the collider on a child.
  engine::Object* prop = w.e.CreateObject("Drawer");
  // The tap hits the child's collider, so the receiver has to be found by going up from it to the
  // root.
  auto& drawer = prop->AddComponent<TapTarget>();
  w.Box("Knob", eye + engine::Vec3(0, 0, 1.2f), {0.3f, 0.3f, 0.1f})->SetParent(prop);
  w.PlayAndWaitForControl();

  w.Tap(w.ScreenCentre());
  ASSERT_EQ(drawer.taps, 1);
  EXPECT_EQ(drawer.lastHit.object->name(), "Knob");
  // The knob is centred 1.2 m away and is 0.1 m thick, so its front face lies at 1.15 m.
  EXPECT_NEAR(drawer.lastHit.point.z, eye.z + 1.15f, 1e-3f);

  // A plain wall in front hides the prop, and taps on it reach nothing.
  w.Box("Wall", eye + engine::Vec3(0, 0, 1.0f), {0.3f, 0.3f, 0.1f});
  w.Frame();
  w.Tap(w.ScreenCentre());
  // The wall is on neither ignored layer and its front is at 0.95 m, before the knob, so the count
  // stays at the first tap's 1.
  EXPECT_EQ(drawer.taps, 1);
}

TEST(SeekerTap, NothingBeyondTheInteractionDistanceIsReached) {
  struct Case {
    float distance;  // from the eye to the prop's front face
    int taps;
  };
  // With a reach of 2 m, 1.5 is inside, 2.3 is a little beyond and 6.0 is far out.
  for (const Case c : {Case{1.5f, 1}, Case{2.3f, 0}, Case{6.0f, 0}}) {
    SCOPED_TRACE(testing::Message() << "prop at " << c.distance);
    // A new world for each distance, so no earlier prop stands in the way.
    SeekerWorld w;
  w.LookLevel();
    // The table above holds only for this reach; if the value changes, the distances must change
    // with it.
    ASSERT_FLOAT_EQ(w.character->MaxInteractionDistance(), 2);
    const engine::Vec3 eye = w.camera->transform().position();
    // Half the box's 0.1 m depth is added so that the front face, not the centre, lies at the
    // distance: 1.5 gives a centre at 1.55.
    auto& prop = w.Box("Prop", eye + engine::Vec3(0, 0, c.distance + 0.05f), {1, 1, 0.1f})->AddComponent<TapTarget>();
    w.PlayAndWaitForControl();
    w.Tap(w.ScreenCentre());
    EXPECT_EQ(prop.taps, c.taps);
  }
}

TEST(SeekerFind, ATapOnAKidRecordsTheFindBeforeTheSlateShowsIt) {
  KidsInFront w;
  ASSERT_EQ(w.map->kidsInMap.size(), 2u);
  // A borrowed pointer, good only until the kid vanishes; the checks after that go through the
  // map's own entry.
  Kid* kid = w.map->kidsInMap[1].get();
  ASSERT_TRUE(kid->_isHidden);
  w.watcher->watchedKid = kid;
  // A copy taken before the tap, to show afterwards which record changed and which did not.
  const std::vector<KidSate> before = w.data->GetKidHuge();
  ASSERT_EQ(before.size(), 2u);

  w.Tap(w.OnKid(1));

  // The kid's own handler ran first (it stopped hiding), then the find was recorded.
  ASSERT_EQ(w.watcher->storedWhenShown.size(), 1u) << "the slate opened once";
  EXPECT_FALSE(w.watcher->kidHiddenWhenShown[0]);
  const std::vector<KidSate>& stored = w.watcher->storedWhenShown[0];
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0], before[0]) << "the other kid's record is untouched";
  EXPECT_TRUE(stored[1].haveBeenFound) << "stored before the slate appeared";
  EXPECT_EQ(stored[1].spotId, before[1].spotId);
  // The map's live state has to agree with the stored copy.
  EXPECT_TRUE(w.map->KidSates()[1].haveBeenFound);
  EXPECT_FALSE(w.player->IsControllable) << "the slate holds control";

  // It vanishes 2 s later; the store still says found.
  w.Step(Kid::TIME_TO_VANISH + 0.1f);
  EXPECT_FALSE(w.map->kidsInMap[1]);
  EXPECT_TRUE(w.data->GetKidHuge()[1].haveBeenFound);
}

TEST(SeekerFind, AKidWhoseSpotHasNoRecordIsLoggedAndNotStored) {
  KidsInFront w;
  Kid* kid = w.map->kidsInMap[0].get();
  const std::vector<KidSate> before = w.data->GetKidHuge();
  // This map has two spots and neither is 99, so the lookup by spot finds no record to mark.
  kid->kidSate.spotId = 99;
  // Called directly, without a tap, so only the recording step is under test.
  w.character->KidFound(*kid);
  EXPECT_TRUE(w.Logged("spot 99"));
  EXPECT_EQ(w.data->GetKidHuge(), before);
  EXPECT_TRUE(w.watcher->storedWhenShown.empty()) << "no slate for a find that was not recorded";
}

// Being held and being visible are separate: HaveCompass and HaveStick report the first,
// activeSelf of the tool objects the second. Returning home must clear both, and the animator's
// flag too.
TEST(SeekerTools, BothToolsAreDroppedOnReturningHome) {
  SeekerWorld w;
  w.PlayAndWaitForControl();
  // Despite their names, GetCompass and GetStick put the tool into the seeker's hand.
  w.character->GetCompass();
  w.character->GetStick();
  EXPECT_TRUE(w.character->Compass()->activeSelf());
  EXPECT_TRUE(w.character->Stick()->activeSelf());
  EXPECT_TRUE(w.character->_animator->GetBool("WithCompass"));
  w.Step(0.5f);
  EXPECT_TRUE(w.character->HaveCompass()) << "held through play";

  w.game->SetState(States::Home);
  w.Frame();
  EXPECT_FALSE(w.character->HaveCompass());
  EXPECT_FALSE(w.character->HaveStick());
  EXPECT_FALSE(w.character->Compass()->activeSelf());
  EXPECT_FALSE(w.character->Stick()->activeSelf());
  EXPECT_FALSE(w.character->_animator->GetBool("WithStick"));
}

TEST(SeekerTools, TheHandAnimationShowsAToolOnlyWhileItIsHeld) {
  SeekerWorld w;
  w.PlayAndWaitForControl();
  // The receiver of the hand clips' events sits on the same object as the animator.
  auto* events = w.character->_animator->object().GetComponent<game::CharacterAnim>();
  ASSERT_NE(events, nullptr);
  // An event that arrives while nothing is held must leave the compass hidden.
  events->SetActiveCompass();
  EXPECT_FALSE(w.character->Compass()->activeSelf()) << "not held";

  // The holding clip's event brings the compass back into the hand.
  w.character->GetCompass();
  // Hides the object but leaves it held, so only the clip's event can show it again within the
  // next second.
  w.character->Compass()->SetActive(false);
  w.Step(1.0f);
  EXPECT_TRUE(w.character->Compass()->activeSelf());
  events->SetDisableCompass();
  EXPECT_FALSE(w.character->Compass()->activeSelf());
}

TEST(SeekerSkins, AHandChangeDressesBothHandsAndKeepsTheToolsInTheRightOne) {
  SeekerWorld w;
  ASSERT_GE(w.catalogue->skins.size(), 3u);
  w.PlayAndWaitForControl();
  w.Step(1);  // the hands at rest
  w.character->GetCompass();
  engine::Object& hands = w.character->_animator->object();
  // Held where the old hand held it (the hands' animation restarts with the new skin).
  const engine::Vec3 compassPos = w.character->Compass()->transform().localPosition();
  const engine::Quat compassRot = w.character->Compass()->transform().localRotation();

  // Stored first, because OnChangeHandL takes no skin and has to find the new label in the saved
  // data.
  w.data->SetSkin("robot");
  w.character->OnChangeHandL();

  for (game::Skin* hand : {w.character->curHandL.get(), w.character->curHandR.get()}) {
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->label, "robot");
    EXPECT_EQ(hand->object().parent(), &hands);
  }
  EXPECT_EQ(w.character->curHandL->object().name(), "HandL");
  EXPECT_EQ(w.character->curHandR->object().name(), "HandR");
  // No frame has run since the change, so old hands still waiting to be destroyed would raise the
  // count above 2.
  EXPECT_EQ(std::count_if(hands.children().begin(), hands.children().end(),
                          [](auto& c) { return c->name() == "HandL" || c->name() == "HandR"; }),
            2) << "the old hands are gone at once";
  // In the left hand's slot of the rig, where the hands' animation starts again.
  EXPECT_NEAR(glm::distance(w.character->curHandL->transform().localPosition(), engine::Vec3(-0.07f, -0.13f, 0.3f)), 0,
              1e-4f);
  // The tools are children of the right hand, so they must be moved to the new one rather than go
  // away with the old.
  for (engine::Object* tool : {w.character->Torche(), w.character->Compass(), w.character->Stick()})
    EXPECT_EQ(tool->parent(), &w.character->curHandR->object()) << tool->name();
  EXPECT_NEAR(glm::distance(w.character->Compass()->transform().localPosition(), compassPos), 0, 1e-5f);
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_NEAR(std::abs(glm::dot(w.character->Compass()->transform().localRotation(), compassRot)), 1, 1e-5f);
  EXPECT_TRUE(w.character->HaveCompass());
}

TEST(SeekerTemplate, EveryPieceTheCharacterNeedsIsWired) {
  SeekerWorld w;
  Character& c = *w.character;
  EXPECT_TRUE(c._rbCharacter);
  ASSERT_TRUE(c._animator);
  EXPECT_EQ(c._animator->object().name(), "Hands");
  EXPECT_TRUE(c._animator->missingNodes().empty());
  EXPECT_EQ(w.seeker->layer(), engine::Layers::FromName("Player"));
  // The camera's eye height is 1.6 m above the seeker's root.
  EXPECT_NEAR(w.camera->transform().position().y - w.seeker->transform().position().y, 1.6f, 1e-4f);
  // With no skin saved yet, the hands wear the first one in the catalogue.
  EXPECT_EQ(c.curHandL->label, w.catalogue->skins.front()->label);
  for (engine::Object* tool : {c.Torche(), c.Compass(), c.Stick()}) {
    ASSERT_NE(tool, nullptr);
    EXPECT_FALSE(tool->activeSelf()) << tool->name() << " hidden at creation";
    EXPECT_EQ(tool->parent(), &c.curHandR->object());
  }
  auto* outline = w.camera->object().GetComponent<engine::OutlineHighlighter>();
  ASSERT_NE(outline, nullptr);
  EXPECT_FLOAT_EQ(outline->fillOpacity, 0.1f);
  EXPECT_EQ(outline->blurIterations, 4);
  EXPECT_FLOAT_EQ(outline->blurMinSpread, 0.5f);
  EXPECT_FLOAT_EQ(outline->blurSpread, 0.2f);
  EXPECT_FLOAT_EQ(outline->blurIntensity, 0.4f);
  EXPECT_FALSE(w.Logged("Character")) << "no complaint from the seeker";
}

TEST(ResetAnimationParam, LeavingItsStateResetsTheNamedInteger) {
  const engine::StateBehaviourType* type = engine::StateBehaviourRegistry::Find("ResetAnimationParam");
  ASSERT_NE(type, nullptr) << "controllers name it in their states";
  // The created object is owned by this variable; the typed pointer below only borrows it.
  auto behaviour = type->create();
  auto* reset = dynamic_cast<game::ResetAnimationParam*>(behaviour.get());
  ASSERT_NE(reset, nullptr);
  // Set by hand here, in place of the values a controller would supply.
  reset->paramName = "Hide";
  reset->resetValue = 0;

  KidsInFront w;
  engine::Animator& kidAnimator = *w.map->kidsInMap[0]->_animator;
  // Starts from 2, so that ending at 0 can only come from the reset.
  kidAnimator.SetInteger("Hide", 2);
  // The exit is called directly, without a real transition; the current state's info only fills
  // the argument.
  reset->OnStateExit(kidAnimator, kidAnimator.GetCurrentStateInfo());
  EXPECT_EQ(kidAnimator.GetInteger("Hide"), 0);
}

}  // namespace
}  // namespace seekertest
