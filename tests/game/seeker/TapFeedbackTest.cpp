// What a tap shows and sounds during play, in the shared world with the services hub from its
// real template (translations, sound on the null audio device) and the menus from their
// layouts: the ring where the tap's ray landed, and on a hidden kid beyond the seeker's
// reach the translated "Get closer!" with its soft sound, the kid left unfound.
#include "SeekerWorld.h"

#include "engine/audio/AudioSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/Device.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SoundEffects.h"
#include "game/level/Kid.h"
#include "game/seeker/TapFeedback.h"
#include "game/services/i18n/I18nManager.h"

#include <algorithm>

namespace seekertest {
namespace {

using game::Kid;
using game::TapFeedback;

// The seeker at the origin looking level along +Z, one kid hiding 1.5 m ahead (in reach)
// and one 6 m ahead, a wall 8 m ahead on the right; nothing above the horizon.
class FeedbackWorld : public gametest::GameWorld {
public:
  // The order matters: the services hub comes up before the menus, the map before play starts, and
  // the sound record is emptied last. Checks in here are EXPECTs because a fatal ASSERT returns
  // from its function, which a constructor does not allow.
  FeedbackWorld()
      : GameWorld({.seed = 5, .screenW = 1248, .screenH = 2688, .input = true, .ui = true, .adMediation = true}) {
    // The language is fixed, since a test compares the hint with its English text.
    engine::Device::Configure({.language = "en", .launchBrowser = false});
    audio = &e.AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioSystem::Settings{.forceNullDevice = true}));
    const auto* hubTemplate = e.resources().Load<engine::Template>(game::QVManager::kTemplateName);
    EXPECT_NE(hubTemplate, nullptr);
    if (hubTemplate) e.Instantiate(*hubTemplate);
    Frame();
    BuildMain({.seeker = gametest::MainSetup::Seeker::FromTemplate, .menus = gametest::MainSetup::Menus::Layouts});
    EXPECT_NE(tapFeedback, nullptr);
    // The second spot is the first plus the step: -0.4 + 0.8 = 0.4 across and 1.5 + 4.5 = 6 ahead.
    // The placeholders stand at x = 4 and 5, off to the side of both kids.
    BuildMap({.name = "Feedback_p0",
              .placeholders = 2,
              .spots = {HideType::StandUp, HideType::StandUp},
              .start = {0, 0, 0},
              .firstPlaceholder = {4, 0, 3},
              .placeholderStep = {1, 0, 0},
              .firstSpot = {-0.4f, 0, 1.5f},
              .spotStep = {0.8f, 0, 4.5f}});
    wall = Box("Wall", {3, 1, 8}, {2, 2, 0.2f});
    Frame();
    Frame();
    game->SetState(States::Playing);
    Step(Character::TIME_TO_HIDE + 0.1f);
    EXPECT_TRUE(player->IsControllable);
    camera->transform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
    Frame();
    // Sounds played while the scene was built and the count ran are dropped, so the tests count
    // from zero.
    audio->ClearPlayed();
  }
  // The device settings are static and outlive this world, so the chosen language is not left
  // behind for the next test.
  ~FeedbackWorld() { engine::Device::Configure({.launchBrowser = false}); }

  // Kids are told apart by depth alone, within half a metre. The result is null when none stands
  // there, and nearKid and farKid dereference it unchecked, so they need both kids alive and in
  // their spots.
  Kid* KidAt(float z) const {
    for (Kid* k : LiveKids())
      if (std::abs(k->transform().position().z - z) < 0.5f) return k;
    return nullptr;
  }
  Kid& nearKid() const { return *KidAt(1.5f); }
  Kid& farKid() const { return *KidAt(6.0f); }
  // Aims at the middle of the capsule the ray has to hit, including the collider's own offset,
  // rather than at the kid's origin.
  engine::Vec2 On(const Kid& k) const {
    auto* body = k.GetComponentInChildren<engine::CapsuleCollider>();
    return Screen(body->transform().TransformPoint(body->center()));
  }
  engine::Vec2 Screen(const engine::Vec3& world) const { return engine::Vec2(camera->WorldToScreenPoint(world)); }
  engine::Vec2 Sky() const { return {0.5f * engine::Screen::width(), 0.97f * engine::Screen::height()}; }

  void Tap(engine::Vec2 p) {
    engine::InputSystem::Send(e, {engine::TouchEvent::Phase::Began, 1, p});
    Frame();
    engine::InputSystem::Send(e, {engine::TouchEvent::Phase::Ended, 1, p});
    Frame();
  }
  int TooFarSounds() const {
    const std::string clip = "Sounds/Effects/" + std::string(game::effect::TooFar);
    return static_cast<int>(std::count_if(audio->played().begin(), audio->played().end(),
                                          [&](const engine::PlayRecord& r) { return r.clip == clip; }));
  }
  engine::Object& hint() const { return *tapFeedback->gHint; }
  std::string HintText() const { return hint().GetComponentInChildren<engine::Text>(true)->text; }
  const engine::RectTransform& ring() const { return *tapFeedback->gRing; }
  float HintHeight() const { return hint().GetComponent<engine::RectTransform>()->screenRect().center().y; }

  engine::Object* Box(const std::string& name, const engine::Vec3& position, const engine::Vec3& size) {
    e.BeginBuild();
    engine::Object* o = e.CreateObject(name);
    o->transform().SetPosition(position);
    o->transform().SetLocalScale(size);
    o->AddComponent<engine::BoxCollider>();
    e.EndBuild();
    return o;
  }

  engine::AudioSystem* audio = nullptr;
  engine::Object* wall = nullptr;
};

TEST(TapFeedback, AKidOutOfReachSaysGetCloserWithASoftSoundAndStaysHidden) {
  FeedbackWorld w;
  ASSERT_TRUE(w.KidAt(1.5f) && w.KidAt(6.0f)) << "one kid in reach, one beyond it";
  Kid& far = w.farKid();
  const engine::Vec2 tap = w.On(far);
  w.Tap(tap);

  EXPECT_TRUE(w.tapFeedback->hintShown());
  w.Frame();  // laid out
  // On this screen of 2688 pixels that is more than 403 pixels between the hint and the finger.
  EXPECT_GT(std::abs(w.HintHeight() - tap.y), 0.15f * engine::Screen::height())
      << "the hint stands well away from the kid it speaks of";
  EXPECT_TRUE(w.hint().activeInHierarchy());
  EXPECT_EQ(w.HintText(), "Get closer!") << "the hint speaks the player's language";
  EXPECT_EQ(w.TooFarSounds(), 1);
  EXPECT_TRUE(far._isHidden) << "a kid out of reach is not found";
  EXPECT_FALSE(far.kidSate.haveBeenFound);
  EXPECT_FALSE(w.slate->object().activeSelf());

  w.Tap(w.On(far));  // again at once: one sound per short interval, the hint starts over
  EXPECT_EQ(w.TooFarSounds(), 1);
  // Counted from the second tap: the hint is still up 0.1 s before its time ends and gone 0.1 s
  // after.
  w.Step(w.tapFeedback->hintTime - 0.1f);
  EXPECT_TRUE(w.hint().activeSelf());
  w.Step(0.2f);
  EXPECT_FALSE(w.hint().activeSelf()) << "the hint shows briefly";
  EXPECT_FALSE(w.tapFeedback->hintShown());
}

TEST(TapFeedback, TheHintStandsOnTheOtherSideOfTheScreenFromTheTap) {
  int tapsHigh = 0, tapsLow = 0;
  // Each pitch gets a world of its own, so no hint or sound interval carries over from the tap
  // before.
  for (float pitch : {-12.0f, 0.0f, 12.0f}) {  // the far kid seen low, level, high on the screen
    SCOPED_TRACE(pitch);
    FeedbackWorld w;
    w.camera->transform().SetLocalRotation(engine::math::FromEuler({pitch, 0, 0}));
    w.Frame();
    const engine::Vec2 tap = w.On(w.farKid());
    ASSERT_GT(tap.y, 0);
    ASSERT_LT(tap.y, engine::Screen::height());
    w.Tap(tap);
    ASSERT_TRUE(w.tapFeedback->hintShown());
    w.Frame();
    const float middle = 0.5f * engine::Screen::height();
    ++(tap.y < middle ? tapsLow : tapsHigh);
    // Both sides are true or both false: the hint is in the upper half exactly when the tap is in
    // the lower one.
    EXPECT_EQ(w.HintHeight() > middle, tap.y < middle) << "tap at " << tap.y << ", hint at " << w.HintHeight();
  }
  // Without taps in both halves, a hint fixed in one place could pass the loop.
  EXPECT_GT(tapsHigh, 0) << "the taps cover both halves of the screen";
  EXPECT_GT(tapsLow, 0);
}

TEST(TapFeedback, NoHintOnAKidFoundOrOnATapThatMeetsNoKidOutOfReach) {
  struct Case {
    const char* what;
    // The point is worked out by a function because it depends on the fresh world's camera, and
    // one case must first change the scene.
    std::function<engine::Vec2(FeedbackWorld&)> where;
    bool ring;
  };
  const Case cases[] = {
      {"a kid in reach, found by the tap", [](FeedbackWorld& w) { return w.On(w.nearKid()); }, true},
      {"a wall out of reach", [](FeedbackWorld& w) { return w.Screen(w.wall->transform().position()); }, true},
      {"a kid out of reach already found",
       [](FeedbackWorld& w) {
         Kid& far = w.farKid();
         engine::RaycastHit hit;
         hit.object = &far.object();
         // Called directly with a hand-made hit, so the kid is found although it stands beyond the
         // reach of a tap.
         w.character->InteractWith(hit);
         EXPECT_TRUE(far.kidSate.haveBeenFound);
         w.slate->Hide();  // the player continues from the slate while the kid is still there
         // Control is handed back by hand, so the tap that follows is made in ordinary play.
         w.player->IsControllable = true;
         return w.On(far);
       },
       true},
      {"nothing at all", [](FeedbackWorld& w) { return w.Sky(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FeedbackWorld w;
    w.Tap(c.where(w));
    EXPECT_FALSE(w.tapFeedback->hintShown());
    EXPECT_FALSE(w.hint().activeSelf());
    EXPECT_EQ(w.TooFarSounds(), 0);
    EXPECT_EQ(w.tapFeedback->ringShown(), c.ring);
  }
}

TEST(TapFeedback, TheRingSpreadsFromTheHitPointFollowsItAndFades) {
  FeedbackWorld w;
  // The wall is 0.2 m deep around z = 8, so the face towards the seeker lies at 7.9.
  const engine::Vec3 wallFace = w.wall->transform().position() - engine::Vec3(0, 0, 0.1f);
  const engine::Vec2 finger = w.Screen(wallFace);
  w.Tap(finger);
  ASSERT_TRUE(w.tapFeedback->ringShown());
  EXPECT_NEAR(glm::distance(w.tapFeedback->ringPoint(), wallFace), 0, 1e-3f) << "the ray's hit on the wall";
  w.Frame();  // drawn once
  const engine::Rect first = w.ring().screenRect();
  EXPECT_NEAR(first.center().x, finger.x, 1.0f);
  EXPECT_NEAR(first.center().y, finger.y, 1.0f);
  EXPECT_TRUE(w.ring().object().activeInHierarchy());

  // The view turns: the ring stays on the wall, and grows as it fades.
  w.seeker->transform().Rotate({0, 5, 0});
  w.Frame();
  const engine::Rect turned = w.ring().screenRect();
  const engine::Vec2 now = w.Screen(wallFace);
  // Guards the next check: if the wall had hardly moved on screen, a ring stuck at the old place
  // would pass too.
  EXPECT_GT(std::abs(now.x - finger.x), 20.0f) << "the turn moved the wall on screen";
  EXPECT_NEAR(turned.center().x, now.x, 1.0f);
  EXPECT_GT(turned.size().x, first.size().x);
  // The fade is read from the image on the child named Face, while the size is read from the
  // ring's own rectangle.
  auto* face = w.ring().object().Find("Face")->GetComponent<engine::Image>();
  EXPECT_LT(face->alpha(), 0.95f);

  // Some frames have passed since the tap, so a full ringTime more goes beyond the ring's end.
  w.Step(w.tapFeedback->ringTime);
  EXPECT_FALSE(w.tapFeedback->ringShown()) << "gone in a fraction of a second";
  EXPECT_FALSE(w.ring().object().activeSelf());
}

TEST(TapFeedback, LeavingPlayTakesTheRingAndTheHintAway) {
  FeedbackWorld w;
  w.Tap(w.On(w.farKid()));
  ASSERT_TRUE(w.tapFeedback->hintShown() && w.tapFeedback->ringShown());
  // No frame runs between this and the checks, so the change of state itself must clear both at
  // once.
  w.game->SetState(States::Home);
  EXPECT_FALSE(w.tapFeedback->hintShown());
  EXPECT_FALSE(w.tapFeedback->ringShown());
  EXPECT_FALSE(w.hint().activeSelf());
  EXPECT_FALSE(w.ring().object().activeSelf());
}

}  // namespace
}  // namespace seekertest
