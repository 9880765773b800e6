// Reading clips and controllers: sampling at known times, and bad content reported with a
// clear reason while the rest still loads.
#include "AnimFixture.h"

#include "engine/anim/AnimationClip.h"

using engine::AnimationClip;
using engine::AnimatorController;
using engine::Json;
using engine::Quat;
using engine::Vec3;

namespace {

// The text has to be well-formed JSON, because the parse result is dereferenced at once; the bad
// cases are wrong as clips, not as JSON. A null return means the document was refused, while a
// clip plus errors means parts of it were.
std::unique_ptr<AnimationClip> Clip(const char* text, std::vector<std::string>& errors) {
  return AnimationClip::Parse(*engine::ParseJson(text), errors);
}

bool Mentions(const std::vector<std::string>& errors, const std::string& text) {
  for (auto& e : errors)
    if (e.find(text) != std::string::npos) return true;
  return false;
}

TEST(ClipSampling, InterpolatesBetweenKeysAndHoldsTheEnds) {
  std::vector<std::string> errors;
  // Keys out of order on purpose: they are sorted by time.
  auto clip = Clip(R"({"curves": [{"path": "A",
      "position": [[2, 4, 0, 0], [1, 2, -2, 0], [0, 0, 0, 0]],
      "rotation": [[0, 0, 0, 0], [1, 0, 90, 0], [2, 0, 90, 60]]}]})", errors);
  ASSERT_TRUE(clip);
  EXPECT_TRUE(errors.empty());
  // No "length" is given, so it comes from the last key, at 2 s.
  EXPECT_FLOAT_EQ(clip->length(), 2.0f);
  EXPECT_FALSE(clip->loop());

  const auto& curve = clip->curves()[0];
  // Covers times before, on, between and after the keys. At 0.25 the position is a quarter of the
  // way from (0, 0, 0) to (2, -2, 0), hence (0.5, -0.5, 0); at 1.5 it is halfway to (4, 0, 0),
  // hence (3, -1, 0); -1 and 5 hold the first and last key.
  const struct { float t; Vec3 position; Vec3 euler; } cases[] = {
      {-1.0f, {0, 0, 0}, {0, 0, 0}}, {0.0f, {0, 0, 0}, {0, 0, 0}},   {0.25f, {0.5f, -0.5f, 0}, {0, 22.5f, 0}},
      {1.0f, {2, -2, 0}, {0, 90, 0}}, {1.5f, {3, -1, 0}, {0, 90, 30}}, {5.0f, {4, 0, 0}, {0, 90, 60}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.t);
    const Vec3 p = AnimationClip::Sample(curve.position, c.t);
    EXPECT_NEAR(glm::distance(p, c.position), 0.0f, 1e-5f);
    const Quat q = AnimationClip::Sample(curve.rotation, c.t);
    // q and -q describe the same rotation, so the absolute dot product is what tells equality.
    EXPECT_NEAR(std::abs(glm::dot(q, engine::math::FromEuler(c.euler))), 1.0f, 1e-5f);
  }
}

TEST(ClipSampling, RotationsTakeTheShortWayRound) {
  std::vector<std::string> errors;
  auto clip = Clip(R"({"curves": [{"path": "A", "rotation": [[0, 0, 350, 0], [1, 0, 10, 0]]}]})", errors);
  ASSERT_TRUE(clip);
  // From 350 to 10 degrees is 20 by way of 0, so halfway lies 0. Interpolating the raw angles
  // would give 180 and a dot product near 0.
  const Quat half = AnimationClip::Sample(clip->curves()[0].rotation, 0.5f);
  EXPECT_NEAR(std::abs(glm::dot(half, engine::math::FromEuler({0, 0, 0}))), 1.0f, 1e-5f);
}

TEST(ClipContent, BadPartsAreReportedAndTheRestLoads) {
  // Each row breaks one rule. The misspelt members "postion" and "lenght" are the input under test
  // and must stay as they are.
  const struct { const char* json; const char* error; } cases[] = {
      {R"({"curves": [{"path": "A", "position": [[0, 1, 2]]}]})", "expected [time, x, y, z]"},
      {R"({"curves": [{"path": "A", "position": [[-1, 1, 2, 3]]}]})", "time must be >= 0"},
      {R"({"curves": [{"path": "A", "postion": [[0, 1, 2, 3]]}]})", "unknown member \"postion\""},
      {R"({"curves": [{"path": "A"}, {"path": "A"}]})", "already has a curve"},
      {R"({"curves": [{"position": []}]})", "needs a \"path\""},
      {R"({"events": [{"time": 0.5}]})", "needs a \"function\""},
      {R"({"length": 1, "events": [{"time": 3, "function": "f"}]})", "after the clip's end"},
      {R"({"length": -2})", "\"length\" must be"},
      {R"({"loop": "yes"})", "\"loop\" must be"},
      {R"({"lenght": 1})", "unknown clip member"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.json);
    std::vector<std::string> errors;
    auto clip = Clip(c.json, errors);
    // A bad part costs only itself: each of these documents still yields a clip.
    ASSERT_TRUE(clip);
    EXPECT_TRUE(Mentions(errors, c.error)) << (errors.empty() ? "no error" : errors.front());
  }
  std::vector<std::string> errors;
  EXPECT_FALSE(Clip("[1, 2]", errors));
}

TEST(ClipContent, AnEventAfterTheEndMovesToTheEndAndAZeroLengthClipNeverLoops) {
  std::vector<std::string> errors;
  auto clip = Clip(R"({"length": 1, "loop": true, "events": [{"time": 3, "function": "f"}]})", errors);
  EXPECT_FLOAT_EQ(clip->events()[0].time, 1.0f);
  // One key at time 0 gives a length of 0. Such a clip has no pass to repeat, so the "loop" it
  // asks for is dropped.
  auto pose = Clip(R"({"loop": true, "curves": [{"path": "A", "scale": [[0, 2, 2, 2]]}]})", errors);
  EXPECT_FLOAT_EQ(pose->length(), 0.0f);
  EXPECT_FALSE(pose->loop());
}

class ControllerContent : public animtest::AnimFixture {
protected:
  // Hands over the resource cache so that clips named in the text are really looked up.
  std::unique_ptr<AnimatorController> Parse(const std::string& text, std::vector<std::string>& errors) {
    return AnimatorController::Parse(*engine::ParseJson(text), &engine.resources(), errors);
  }
};

TEST_F(ControllerContent, BadPartsAreReportedAndLeftOut) {
  const std::string params =
      R"("parameters": [{"name": "b", "type": "bool"}, {"name": "i", "type": "int"}, {"name": "t", "type": "trigger"}])";
  // Here layer holds the text of a single transition; the loop splices it into state A of a
  // one-layer controller that also has a state B to go to.
  const struct { const char* layer; const char* error; } cases[] = {
      {R"({"to": "B", "conditions": [{"param": "nope"}]})", "no parameter \"nope\""},
      {R"({"to": "B", "conditions": [{"param": "b", "op": "greater", "value": 1}]})", "does not suit bool"},
      {R"({"to": "B", "conditions": [{"param": "i", "op": "equals"}]})", "needs an integer \"value\""},
      {R"({"to": "B", "conditions": [{"param": "i", "op": "equals", "value": 1.5}]})", "needs an integer \"value\""},
      {R"({"to": "B", "conditions": [{"param": "t", "op": "true"}]})", "does not suit trigger"},
      {R"({"to": "Nowhere", "conditions": [{"param": "t"}]})", "no state \"Nowhere\""},
      {R"({"to": "B"})", "needs conditions or an exit time"},
      {R"({"to": "B", "duration": -1, "exitTime": 1})", "must be >= 0"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.layer);
    std::vector<std::string> errors;
    auto controller = Parse("{" + params + R"(, "layers": [{"states": [{"name": "A", "transitions": [)" + c.layer +
                                R"(]}, {"name": "B"}]}]})",
                            errors);
    ASSERT_TRUE(controller);
    EXPECT_TRUE(Mentions(errors, c.error)) << (errors.empty() ? "no error" : errors.front());
    EXPECT_TRUE(controller->layers()[0].states[0].transitions.empty());
    EXPECT_EQ(controller->layers()[0].states.size(), 2u);
  }
}

TEST_F(ControllerContent, StatesParametersAndBehavioursWithProblemsAreReported) {
  std::vector<std::string> errors;
  // One document with many problems at once, to show that reading goes on past each of them.
  // AnimTestResetInteger is found by name because AnimFixture.cpp registers it.
  auto controller = Parse(R"({
    "parameters": [{"name": "x", "type": "vector"}, {"name": "i", "type": "int", "default": "one"},
                   {"name": "i", "type": "int"}],
    "layers": [{"defaultState": "Missing", "states": [
      {"name": "A", "clip": "Anim/NoSuchClip", "behaviours": [{"type": "NoSuchBehaviour"},
        {"type": "AnimTestResetInteger", "fields": {"paramName": 3, "colour": 1}}]},
      {"name": "A"}, {"name": "B", "speed": -1}]}]})",
                          errors);
  ASSERT_TRUE(controller);
  for (const char* e : {"unknown type \"vector\"", "default must be an integer", "\"i\": declared twice",
                        "default state is not one of its states", "no clip at \"Anim/NoSuchClip\"",
                        "unknown state behaviour \"NoSuchBehaviour\"", "AnimTestResetInteger.paramName",
                        "has no field \"colour\"", "state \"A\" declared twice", "speed must be >= 0"})
    EXPECT_TRUE(Mentions(errors, e)) << e;
  // "x" falls out for its type and the second "i" as a duplicate; the first "i" stays even though
  // its default is unusable.
  EXPECT_EQ(controller->parameters().size(), 1u);
  const auto& layer = controller->layers()[0];
  // An unknown default state falls back to the first one.
  EXPECT_EQ(layer.defaultState, 0);
  EXPECT_EQ(layer.states.size(), 2u);
  EXPECT_EQ(layer.states[0].clip, nullptr);
  // The unknown behaviour is left out; the known one stays despite its two bad fields.
  EXPECT_EQ(layer.states[0].behaviours.size(), 1u);
  // A speed of -1 is reported and then taken as 0.
  EXPECT_FLOAT_EQ(layer.states[1].speed, 0.0f);
}

TEST_F(ControllerContent, ADocumentWithoutAUsableLayerIsRefused) {
  // No layers member, an empty list, a layer without states, and a layer whose one state has no
  // name: none leaves a state to start in.
  for (const char* text : {R"({"parameters": []})", R"({"layers": []})", R"({"layers": [{"states": []}]})",
                           R"({"layers": [{"states": [{"clip": "Anim/Move"}]}]})"}) {
    SCOPED_TRACE(text);
    std::vector<std::string> errors;
    EXPECT_FALSE(Parse(text, errors));
    EXPECT_FALSE(errors.empty());
  }
  // Through the resource cache a refused controller is a null resource and a log line.
  EXPECT_EQ(engine.resources().Load<AnimatorController>("Anim/Broken"), nullptr);
  EXPECT_EQ(LogLinesWith("Anim/Broken"), 1u);
}

}  // namespace
