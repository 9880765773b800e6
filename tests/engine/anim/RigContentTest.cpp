// The rigs in content/Rigs with their controllers and clips in content/Anim: every rig
// builds, every state of every animator in it plays without a warning (so every node path
// resolves and every event has a receiver among the names the game implements), and the
// parameters the game sets lead to the states they are meant to.
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using engine::Animator;
using engine::Object;

namespace {

// Stands in for the game's receivers of hand events: the names are the game's contract.
class RigEventProbe final : public engine::Component {
  HS_COMPONENT(RigEventProbe)
public:
  // Clips find these by the string, not by the method name: "footStep" calls FootStep. An event
  // missing here is logged as having no receiver, which makes the Complaints checks fail.
  static void Reflect(engine::Reflector<RigEventProbe>& r) {
    r.Operation("footStep", &RigEventProbe::FootStep);
    r.Operation("SetActiveCompass", &RigEventProbe::SetActiveCompass);
    r.Operation("SetDisableCompass", &RigEventProbe::SetDisableCompass);
    r.Operation("SetActiveStick", &RigEventProbe::SetActiveStick);
    r.Operation("SetDisableStick", &RigEventProbe::SetDisableStick);
  }
  void FootStep() { calls.push_back("footStep"); }
  void SetActiveCompass() { calls.push_back("SetActiveCompass"); }
  void SetDisableCompass() { calls.push_back("SetDisableCompass"); }
  void SetActiveStick() { calls.push_back("SetActiveStick"); }
  void SetDisableStick() { calls.push_back("SetDisableStick"); }
  size_t Count(const std::string& call) const { return size_t(std::count(calls.begin(), calls.end(), call)); }
  std::vector<std::string> calls;
};
HS_REGISTER_COMPONENT(RigEventProbe, 0)

class RigContent : public ::testing::Test {
protected:
  RigContent() {
    engine::Log::SetEcho(false);
    // The log history is shared by the whole process, and Complaints reads everything in it, so
    // each test starts with an empty one.
    engine::Log::ClearHistory();
    engine.AddSystem(std::make_unique<engine::AnimationSystem>(engine));
  }

  // Builds a rig with every object active (the tools start hidden) and a probe beside
  // every animator. Without the renderer linked, its components are the only errors.
  Object* Build(const std::string& path) {
    auto* tmpl = engine.resources().Load<engine::Template>(path);
    EXPECT_NE(tmpl, nullptr) << path;
    if (!tmpl) return nullptr;
    std::vector<std::string> errors;
    Object* root = engine::SceneBuilder::BuildTemplate(engine, *tmpl, &engine.mainScene(), nullptr, errors);
    // If MeshRenderer is registered, every build error fails the test; if it is not, errors that
    // name it as an unknown component are let through and others still fail.
    const bool renderer = engine::TypeRegistry::Find("MeshRenderer") != nullptr;
    for (auto& e : errors)
      EXPECT_TRUE(!renderer && e.find("unknown component type \"MeshRenderer\"") != std::string::npos) << path << ": " << e;
    if (!root) return nullptr;
    ActivateAll(*root);
    for (Animator* a : root->GetComponentsInChildren<Animator>(true)) a->object().AddComponent<RigEventProbe>();
    return root;
  }
  static void ActivateAll(Object& o) {
    o.SetActive(true);
    for (auto& child : o.children()) ActivateAll(*child);
  }
  void Run(float seconds) {
    // Rounds up so that a run is not shorter than asked: 0.25 s takes 3 frames. The small
    // subtraction keeps a quotient a hair above 5 from costing a sixth frame.
    for (int frames = int(std::ceil(seconds / 0.1f - 1e-4f)); frames > 0; --frames) engine.Tick(0.1f);
  }
  static bool Finite(const Object& o) {
    const auto& t = o.transform();
    const engine::Vec3 p = t.localPosition(), s = t.localScale();
    const engine::Quat q = t.localRotation();
    // A single NaN or infinity makes the whole sum non-finite, so one test covers position, scale
    // and rotation.
    bool ok = std::isfinite(p.x + p.y + p.z + s.x + s.y + s.z + q.x + q.y + q.z + q.w);
    for (auto& child : o.children()) ok = ok && Finite(*child);
    return ok;
  }
  // Returns the messages themselves, not a count, so that a failed comparison with an empty list
  // prints what was logged.
  static std::vector<std::string> Complaints() {
    std::vector<std::string> out;
    for (auto& line : engine::Log::History())
      if (line.level != engine::LogLevel::Info) out.push_back(line.text);
    return out;
  }

  engine::Engine engine{{.contentDir = HS_CONTENT_DIR}};
};

TEST_F(RigContent, EveryStateOfEveryAnimatorInEveryRigPlaysCleanly) {
  const auto rigs = engine.resources().ListRecursive<engine::Template>("Rigs");
  // Without a lower bound, an empty listing would let the loop pass without playing anything.
  ASSERT_GE(rigs.size(), 2u);
  for (auto& path : rigs) {
    SCOPED_TRACE(path);
    Object* root = Build(path);
    ASSERT_NE(root, nullptr);
    const auto animators = root->GetComponentsInChildren<Animator>(true);
    ASSERT_FALSE(animators.empty());
    for (Animator* a : animators) {
      ASSERT_NE(a->controller(), nullptr) << a->object().name();
      // front() runs only when the expectation fails, because the message is not evaluated
      // otherwise; by then the list has an entry.
      EXPECT_TRUE(a->missingNodes().empty()) << a->object().name() << " misses " << a->missingNodes().front();
      for (int l = 0; l < a->layerCount(); ++l)
        for (auto& state : a->controller()->layers()[size_t(l)].states) {
          SCOPED_TRACE(state.name);
          a->Play(state.name, l);
          // The extra 0.2 s carries the state past its end, through events on the last moment and
          // into a loop or an exit.
          Run(state.length() + 0.2f);
          EXPECT_TRUE(Finite(*root));
        }
    }
    // The history is not cleared between rigs, so a complaint from one shows up again in the
    // checks of those after it.
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
    engine.DestroyImmediate(root);
  }
}

class KidRig : public RigContent {
protected:
  // A fatal failure here keeps the test body from running, so the tests can use both pointers
  // without testing them again.
  void SetUp() override {
    kid = Build("Rigs/Kid");
    ASSERT_NE(kid, nullptr);
    animator = kid->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
  }
  std::string State() const { return std::string(animator->GetCurrentStateInfo().name); }
  Object* kid = nullptr;
  Animator* animator = nullptr;
};

TEST_F(KidRig, RunsThenTakesThePostureOfEachHideTypeAndReactsWhenFound) {
  const char* postures[] = {"StandUp", "Crouch", "Lengthen", "LengthenBack"};  // Spot.HideType 0..3
  for (int hide = 0; hide < 4; ++hide) {
    SCOPED_TRACE(postures[hide]);
    // Puts Hide and the state back; otherwise the posture of the previous round would still be set
    // when the kid starts running.
    animator->Rebind();
    EXPECT_EQ(State(), "Idle0");
    animator->SetTrigger("Run");
    // State() keeps naming the state being left until a fade has ended, so each step gets 0.5 s
    // before it is checked.
    Run(0.5f);
    EXPECT_EQ(State(), "Run");
    animator->SetInteger("Hide", hide);
    Run(0.5f);
    EXPECT_EQ(State(), postures[hide]);
    animator->SetTrigger("Found");
    Run(0.5f);
    EXPECT_EQ(State(), "Found");
  }
  EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

TEST_F(KidRig, TheExpressionPicksAnIdleAmongAsManyAsThereAreClipsPlaying) {
  engine.Tick(0.1f);
  EXPECT_EQ(animator->CurrentClipCount(), 1);  // the kid draws "Expression" in [0, 1]
  // The list starts with 1 because the kid is already in Idle0, so each step is a real change; 0
  // comes last to test the way back.
  for (auto [expression, idle] : {std::pair{1, "Idle1"}, {2, "Idle2"}, {0, "Idle0"}}) {
    animator->SetInteger("Expression", expression);
    Run(0.5f);
    EXPECT_EQ(State(), idle);
  }
}

class HandsRig : public RigContent {
protected:
  void SetUp() override {
    hands = Build("Rigs/SeekerHands");
    ASSERT_NE(hands, nullptr);
    animator = hands->GetComponent<Animator>();
    probe = hands->GetComponent<RigEventProbe>();
    ASSERT_NE(animator, nullptr);
  }
  std::string State(int layer = 0) const { return std::string(animator->GetCurrentStateInfo(layer).name); }
  Object* hands = nullptr;
  Animator* animator = nullptr;
  RigEventProbe* probe = nullptr;
};

TEST_F(HandsRig, CoversTheEyesAndWalksWithFootSteps) {
  animator->SetBool("HideEyes", true);
  Run(0.5f);
  EXPECT_EQ(State(), "HideEyes");
  const float eyesZ = hands->Find("HandL")->transform().localPosition().z;
  EXPECT_LT(eyesZ, 0.15f);  // up close to the camera
  animator->SetBool("HideEyes", false);
  Run(0.5f);
  EXPECT_EQ(State(), "Idle");

  animator->SetBool("Walk", true);
  Run(2.0f);
  EXPECT_EQ(State(), "Walk");
  EXPECT_GE(probe->Count("footStep"), 4u);
  animator->SetBool("Walk", false);
  Run(0.5f);
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

TEST_F(HandsRig, HoldsTheToolsPointsAtAFindAndDropsThemToCoverTheEyes) {
  animator->SetBool("WithCompass", true);
  Run(0.5f);
  EXPECT_EQ(State(1), "Compass");
  EXPECT_EQ(probe->Count("SetActiveCompass"), 1u);

  animator->SetTrigger("Find");
  Run(0.3f);
  EXPECT_EQ(State(1), "Find");
  EXPECT_EQ(probe->Count("SetDisableCompass"), 1u);
  // The trigger was used up on entering Find, and WithCompass is still set, so the layer returns
  // to Compass by itself.
  Run(1.5f);
  EXPECT_EQ(State(1), "Compass");  // back to holding it

  // Both are set before the next frame, so the layer sees the change of tools in one go.
  animator->SetBool("WithCompass", false);
  animator->SetBool("WithStick", true);
  Run(1.0f);
  EXPECT_EQ(State(1), "Stick");
  EXPECT_GE(probe->Count("SetActiveStick"), 1u);

  animator->SetBool("HideEyes", true);
  Run(0.5f);
  // WithStick is still true, so covering the eyes has to win over holding a tool on layer 1 while
  // layer 0 plays HideEyes.
  EXPECT_EQ(State(1), "Empty");
  EXPECT_EQ(State(0), "HideEyes");
}

}  // namespace
