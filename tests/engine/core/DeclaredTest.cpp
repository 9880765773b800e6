// References to a component class that this file only declares: found through the class's
// registration (DeclaredFar.cpp), read from content, copied and searched for like any other.
#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/core/Resource.h"

#include <gtest/gtest.h>

namespace coretest {

class FarPart;      // defined in DeclaredFar.cpp
class NeverLinked;  // defined nowhere
engine::Component& AddFarPart(engine::Object& object);

class NearHolder : public engine::Component {
  HS_COMPONENT(NearHolder)
public:
  engine::Ref<FarPart> part;
  engine::Ref<NeverLinked> missing;
  static void Reflect(engine::Reflector<NearHolder>& r) {
    r.DeclaredField("part", &NearHolder::part).DeclaredField("missing", &NearHolder::missing);
  }
};

HS_REGISTER_COMPONENT(NearHolder, 0)

namespace {

using engine::Object;

struct Declared : ::testing::Test {
  engine::Engine engine{{}};

  Object* Build(const char* json) { return engine.Instantiate(engine::Template(engine::Json::parse(json))); }
  static const engine::Component* Part(const NearHolder& h) { return h.part.As<engine::Component>(); }
};

TEST_F(Declared, AFieldNamingAnObjectTakesItsPartAndACopyKeepsItInside) {
  Object* root = Build(R"({"name": "Root", "components": [
      {"type": "NearHolder", "fields": {"part": 2}}],
    "children": [{"id": 2, "name": "Far", "components": [{"type": "FarPart", "id": 3}]}]})");
  ASSERT_NE(root, nullptr);
  const auto* holder = root->GetComponent<NearHolder>();
  ASSERT_NE(Part(*holder), nullptr) << "the object's FarPart is taken";
  EXPECT_EQ(&Part(*holder)->object(), root->Find("Far"));

  Object* copy = engine.Instantiate(*root);
  const auto* copied = copy->GetComponent<NearHolder>();
  ASSERT_NE(Part(*copied), nullptr);
  EXPECT_EQ(&Part(*copied)->object(), copy->Find("Far")) << "the copy points at its own part";
}

TEST_F(Declared, AnObjectWithoutThePartOrAClassNotLinkedLeavesTheFieldEmpty) {
  Object* root = Build(R"({"name": "Root", "components": [
      {"type": "NearHolder", "fields": {"part": 2, "missing": 2}}],
    "children": [{"id": 2, "name": "Plain"}]})");
  ASSERT_NE(root, nullptr);
  const auto* holder = root->GetComponent<NearHolder>();
  EXPECT_EQ(Part(*holder), nullptr);
  EXPECT_EQ(holder->missing.As<engine::Component>(), nullptr);
  EXPECT_EQ(engine::TypeRegistry::FindDeclared<NeverLinked>(), nullptr);
}

TEST_F(Declared, TheSearchGoesDepthFirstAndSkipsInactiveObjectsUnlessAsked) {
  Object* root = engine.CreateObject("root");
  Object* hidden = engine.CreateObject("hidden", root);
  Object* shown = engine.CreateObject("shown", root);
  AddFarPart(*engine.CreateObject("deep", hidden));
  AddFarPart(*shown);
  hidden->SetActive(false);

  const auto active = engine::FindDeclaredInChildren<FarPart>(*root, /*includeInactive=*/false);
  ASSERT_NE(active.As<engine::Component>(), nullptr);
  EXPECT_EQ(&active.As<engine::Component>()->object(), shown);
  const auto any = engine::FindDeclaredInChildren<FarPart>(*root, /*includeInactive=*/true);
  ASSERT_NE(any.As<engine::Component>(), nullptr);
  EXPECT_EQ(any.As<engine::Component>()->object().name(), "deep");

  engine.DestroyImmediate(shown);
  EXPECT_EQ(active.As<engine::Component>(), nullptr) << "a reference to a destroyed part reads empty";
  EXPECT_EQ(engine::FindDeclaredInChildren<NeverLinked>(*root, true).As<engine::Component>(), nullptr);
}

}  // namespace
}  // namespace coretest
