/*
 * Loads scenes and templates from the test content folder and checks what arrives: references,
 * overrides, failures and paths. Loading and unloading are requests answered through a callback
 * during a later tick, so the tests ask, run frames and then look at the captured results. The
 * last part adds a component that destroys its own object while waking.
 */
#include "Recorder.h"

#include "engine/core/Log.h"
#include "engine/core/SceneBuilder.h"

#include <gtest/gtest.h>

using namespace coretest;
using engine::Engine;
using engine::LoadStatus;
using engine::Object;
using engine::Ref;
using engine::Scene;

namespace {

struct Scenes : ::testing::Test {
  Engine engine{{.contentDir = HS_TEST_DATA_DIR "/data"}};
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(0.02f);
  }
};

TEST_F(Scenes, AdditiveLoadCompletesOnALaterFrameWithReferencesAndOverridesResolved) {
  Scene* loaded = nullptr;
  LoadStatus status = LoadStatus::Pending;
  // The callback writes to locals by reference, so the frames that deliver it must run before this
  // test returns.
  ASSERT_TRUE(engine.LoadSceneAsync("Scenes/Good", [&](Scene* s, LoadStatus st) {
    loaded = s;
    status = st;
  }));
  EXPECT_EQ(status, LoadStatus::Pending) << "never inside the request";
  engine.Tick(0.02f);
  ASSERT_EQ(status, LoadStatus::Succeeded);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->settings()["ambient"][0], 0.5);

  auto* holder = loaded->roots()[0]->GetComponent<Linker>();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->target->name(), "Target");
  EXPECT_EQ(holder->normal->label, "target");
  EXPECT_EQ(holder->numbers, (std::vector<int>{3, 1, 2}));

  Object* pair = loaded->roots()[2].get();
  EXPECT_EQ(pair->name(), "PairInstance");
  EXPECT_FLOAT_EQ(pair->transform().position().z, 9.0f);
  auto* inner = pair->GetComponent<Linker>();
  EXPECT_EQ(inner->normal->label, "overridden") << "template ids resolve inside the template";
  EXPECT_EQ(inner->target.get(), pair->Find("Right"));
  EXPECT_FLOAT_EQ(inner->offset.y, 1.0f);

  // The reference does not keep the object alive; it turns empty once the scene is unloaded, which
  // is how the test sees that the contents are gone.
  Ref<Object> keep(pair);
  bool unloaded = false;
  engine.UnloadSceneAsync(loaded, [&](LoadStatus st) { unloaded = st == LoadStatus::Succeeded; });
  Frames(2);
  EXPECT_TRUE(unloaded);
  EXPECT_FALSE(keep);
  // The one left is the engine's own scene, present without any load.
  EXPECT_EQ(engine.loadedScenes().size(), 1u);
}

TEST_F(Scenes, AFileThatFailsToParseIsAFailedLoadAndAMissingOneIsRejected) {
  LoadStatus status = LoadStatus::Pending;
  // The file exists, so the request is accepted; the parse error arrives later through the
  // callback, with a null scene.
  ASSERT_TRUE(engine.LoadSceneAsync("Scenes/Broken", [&](Scene* s, LoadStatus st) {
    EXPECT_EQ(s, nullptr);
    status = st;
  }));
  Frames(2);
  EXPECT_EQ(status, LoadStatus::Failed);

  bool called = false;
  // A refused request answers through its return value alone. The frames that follow show that no
  // late callback comes.
  EXPECT_FALSE(engine.LoadSceneAsync("Scenes/Nowhere", [&](Scene*, LoadStatus) { called = true; }));
  Frames(3);
  EXPECT_FALSE(called);
}

TEST_F(Scenes, InstantiateRemapsReferencesInsideTheCopyAndKeepsOutsideOnes) {
  Object* outside = engine.CreateObject("outside");
  Normal& outsideNormal = outside->AddComponent<Normal>();
  Object* original = engine.CreateObject("original");
  Object* child = engine.CreateObject("child", original);
  child->AddComponent<Normal>().label = "inner";
  auto& link = original->AddComponent<Linker>();
  // One reference points into the copied tree and the other outside it, so the copy has to treat
  // them differently.
  link.target = child;
  link.normal = &outsideNormal;

  Object* copy = engine.Instantiate(*original);
  ASSERT_NE(copy, original);
  auto* copied = copy->GetComponent<Linker>();
  EXPECT_EQ(copied->target.get(), copy->Find("child")) << "inside: points at the copy";
  EXPECT_EQ(copied->normal.get(), &outsideNormal) << "outside: kept";
  EXPECT_EQ(copy->Find("child")->GetComponent<Normal>()->label, "inner");
}

TEST_F(Scenes, ResourcePathsCannotLeaveTheContentFolder) {
  auto& res = engine.resources();
  EXPECT_TRUE(res.SafeFile("Scenes/Good.scene.json").has_value());
  // The first path would end up back inside the content folder and is still refused, because it
  // climbs out on the way. The others include an absolute path and a climb from the middle.
  for (const char* bad : {"../data/Scenes/Good.scene.json", "/etc/passwd", "Scenes/../../CMakeLists.txt", ""})
    EXPECT_FALSE(res.SafeFile(bad).has_value()) << bad;
  EXPECT_EQ(res.Load<engine::Template>("../Templates/Pair"), nullptr);
  EXPECT_NE(res.Load<engine::Template>("Templates/Pair"), nullptr);
  // Names come back sorted and without their extension, in the form Load takes. Broken is listed
  // too, since listing does not depend on parsing.
  EXPECT_EQ(res.ListRecursive<engine::SceneFile>("Scenes"), (std::vector<std::string>{"Scenes/Broken", "Scenes/Good"}));
}

}  // namespace

namespace {

// A second copy of a one-of-a-kind object removes itself while it wakes.
class SelfDestroyer : public engine::Component {
  HS_COMPONENT(SelfDestroyer)
public:
  // Destroys the whole object at once, while the engine is still in the middle of waking it.
  void Awake() override { engine().DestroyImmediate(&object()); }
};
// Registration lets the "type" text in the template below find this class.
HS_REGISTER_COMPONENT(SelfDestroyer, 0)

TEST_F(Scenes, ATemplateWhoseRootDestroysItselfWhileWakingInstantiatesToNull) {
  const engine::Template hub(engine::Json::parse(R"({"name": "Hub", "components": [{"type": "SelfDestroyer"}]})"));
  EXPECT_EQ(engine.Instantiate(hub), nullptr);
  // Inactive objects are included so that a leftover hidden copy would be found as well.
  EXPECT_EQ(engine.FindObject("Hub", /*includeInactive=*/true), nullptr);
}

}  // namespace
