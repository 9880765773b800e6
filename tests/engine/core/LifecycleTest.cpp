#include "Recorder.h"

#include <gtest/gtest.h>

using namespace coretest;
using engine::Engine;
using engine::Object;
using engine::Ref;

namespace {

// Overrides one per-frame hook, and reads started() there.
class LateOnly : public engine::Component {
  HS_COMPONENT(LateOnly)
public:
  void LateUpdate() override { Timeline().push_back(std::string("late-only.LateUpdate started=") + (started() ? "1" : "0")); }
};
HS_REGISTER_COMPONENT(LateOnly, -5)

class Lifecycle : public ::testing::Test {
protected:
  // The timeline is static and may still hold entries from an earlier test.
  void SetUp() override { Timeline().clear(); }
  Engine engine{{.contentDir = HS_TEST_DATA_DIR "/data"}};

  template <class T> T& Add(Object* o, const std::string& label) {
    T& c = o->AddComponent<T>();
    c.label = label;
    return c;
  }
  std::vector<std::string> Take() {
    auto t = Timeline();
    Timeline().clear();
    return t;
  }
};

TEST_F(Lifecycle, BuiltTreeWakesInPriorityOrderThenStartsBeforeFirstUpdate) {
  // Waking is held back until EndBuild, so the order can follow priority over the whole tree. The
  // components are added as late, normal, early and wake as early (-20), normal (0), late (5).
  engine.BeginBuild();
  Object* o = engine.CreateObject("o");
  Add<Late>(o, "late");
  Add<Normal>(o, "normal");
  Add<Early>(engine.CreateObject("child", o), "early");
  engine.EndBuild();
  EXPECT_EQ(Take(), (std::vector<std::string>{"early.Awake", "early.OnEnable", "normal.Awake", "normal.OnEnable",
                                              "late.Awake", "late.OnEnable"}));
  engine.Tick(0.02f);
  // Each Start comes before the first Update, even that of the highest priority component.
  EXPECT_EQ(Take(), (std::vector<std::string>{"early.Start", "normal.Start", "late.Start", "early.Update",
                                              "normal.Update", "late.Update"}));
}

TEST_F(Lifecycle, AwakeOnAnInactiveObjectWaitsForItsFirstActivation) {
  Object* parent = engine.CreateObject("parent");
  parent->SetActive(false);
  Object* child = engine.CreateObject("child", parent);
  Add<Normal>(child, "c");
  engine.Tick(0.02f);
  EXPECT_TRUE(Take().empty());

  parent->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  parent->SetActive(false);
  parent->SetActive(true);
  // Awake is not repeated: a component wakes once, while enabling follows each activation.
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndImmediateDoesNot) {
  Object* a = engine.CreateObject("a");
  Object* b = engine.CreateObject("b");
  Add<Normal>(a, "a");
  Add<Normal>(b, "b");
  engine.Tick(0.02f);
  // Drops the entries of waking and the first frame, so the later lists hold the effects of
  // destruction.
  Take();

  Ref<Object> refA(a), refB(b);
  engine.Destroy(a);
  EXPECT_TRUE(refA) << "Destroy takes effect at the end of the frame";
  engine.DestroyImmediate(b);
  EXPECT_FALSE(refB);
  EXPECT_EQ(Take(), (std::vector<std::string>{"b.OnDisable", "b.OnDestroy"}));

  engine.Tick(0.02f);
  EXPECT_FALSE(refA);
  // An object waiting for destruction still gets its Update in that frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(Lifecycle, RefToADestroyedComponentReadsEmptyAndItsSlotIsNotReused) {
  Object* o = engine.CreateObject("o");
  Ref<Normal> ref(&o->AddComponent<Normal>());
  engine.DestroyImmediate(ref.get());
  EXPECT_FALSE(ref);
  Object* other = engine.CreateObject("other");
  other->AddComponent<Normal>();  // may take the freed slot with a new generation
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingAComponentInsideUpdateOfAnotherIsSafe) {
  struct Killer : Normal {
    Ref<Normal> victim;
    void Update() override {
      // Overriding Update hides the recording one, so it is called here to keep the count of
      // killer.Update.
      Normal::Update();
      if (victim) engine().DestroyImmediate(victim.get());
    }
  };
  Object* o = engine.CreateObject("o");
  auto& killer = Add<Killer>(o, "killer");
  // Added after the killer, so its turn to update would come later in the same frame, when it is
  // already gone.
  killer.victim = &Add<Normal>(o, "victim");
  engine.Tick(0.02f);
  // On this second frame the reference reads empty and the killer carries on without destroying
  // anything.
  engine.Tick(0.02f);
  auto t = Take();
  EXPECT_EQ(std::count(t.begin(), t.end(), "victim.Update"), 0);
  EXPECT_EQ(std::count(t.begin(), t.end(), "killer.Update"), 2);
}

TEST_F(Lifecycle, EachTypeIsListedForTheHooksItOverrides) {
  using namespace engine;
  EXPECT_EQ(Linker::StaticType().hooks, 0);
  EXPECT_EQ(Normal::StaticType().hooks, kHookStart | kHookUpdate);  // through Recorder, its base
  EXPECT_EQ(LateOnly::StaticType().hooks, kHookLateUpdate);
}

TEST_F(Lifecycle, HookListsKeepPriorityOrderAndStartComesFirstForEveryType) {
  Object* o = engine.CreateObject("o");
  Add<Late>(o, "late");
  o->AddComponent<LateOnly>();
  Add<Early>(o, "early");
  Take();
  engine.Tick(0.02f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"early.Start", "late.Start", "early.Update", "late.Update",
                                              "late-only.LateUpdate started=1"}));
}

TEST_F(Lifecycle, AClassDerivedWithoutItsOwnTypeRecordKeepsTheHooksItAdds) {
  // Linker's record lists no hook; this class adds Update and FixedUpdate without a record.
  struct Ticking : Linker {
    void Update() override { Timeline().push_back("ticking.Update"); }
    void FixedUpdate() override { Timeline().push_back("ticking.FixedUpdate"); }
  };
  engine.CreateObject("o")->AddComponent<Ticking>();
  engine.Tick(0.02f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"ticking.FixedUpdate", "ticking.Update"}));
}

TEST_F(Lifecycle, AComponentDisabledAtWakeStartsOnTheFrameItIsEnabled) {
  Object* o = engine.CreateObject("o");
  engine.BeginBuild();
  auto& waiting = Add<Normal>(o, "waiting");
  waiting.SetEnabled(false);
  engine.EndBuild();
  Add<Late>(o, "late");
  engine.Tick(0.02f);
  Take();
  engine.Tick(0.02f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"late.Update"}));
  waiting.SetEnabled(true);
  Take();
  engine.Tick(0.02f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"waiting.Start", "waiting.Update", "late.Update"}));
}

TEST_F(Lifecycle, AComponentDestroyedBeforeItStartsNeverRuns) {
  Object* o = engine.CreateObject("o");
  auto& doomed = Add<Normal>(o, "doomed");
  auto& other = Add<Late>(o, "other");
  Take();
  engine.DestroyImmediate(&doomed);
  engine.Tick(0.02f);
  engine.Destroy(&other);
  engine.Tick(0.02f);
  engine.Tick(0.02f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"doomed.OnDisable", "doomed.OnDestroy", "other.Start", "other.Update",
                                              "other.Update", "other.OnDisable", "other.OnDestroy"}));
}

}  // namespace
