#pragma once
// An animator controller: parameters, layers of states playing clips, and the transitions
// between them. Read from "<path>.controller.json":
//   {"parameters": [{"name": "Walk", "type": "bool", "default": false},
//                   {"name": "Hide", "type": "int", "default": -1},
//                   {"name": "Find", "type": "trigger"}],          // types: bool int float trigger
//    "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle",
//      "states": [{"name": "Idle", "clip": "Anim/Hands/Idle", "speed": 1,
//                  "behaviours": [{"type": "...", "fields": {...}}],
//                  "transitions": [{"to": "Walk", "duration": 0.2,
//                                   "conditions": [{"param": "Walk", "op": "true"}]}]}],
//      "anyState": [{"to": "Find", "duration": 0.1, "canTransitionToSelf": false,
//                    "conditions": [{"param": "Find", "op": "trigger"}]}]}]}
// Condition ops: bool "true"/"false"; int "equals"/"notEqual"/"greater"/"less" with "value";
// float "greater"/"less" with "value"; trigger "trigger" (the default op for triggers, and
// "true" the default for bools). A transition may add "exitTime" (normalized time of the
// state it leaves, counting loops) and needs conditions, an exit time or both; "duration"
// is the cross-fade in seconds. Later layers override the nodes they animate, by weight.
// A state without "clip" animates nothing (the layers below show through).
#include "engine/core/Json.h"
#include "engine/core/Resource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;
class Resources;
struct StateBehaviourType;

enum class ParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Bool;
  bool defaultBool = false;  // bools and triggers
  int defaultInt = 0;
  float defaultFloat = 0;
};

enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
  int parameter = -1;  // index into the controller's parameters
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;  // for ints, an integral value
};

struct AnimatorTransition {
  int destination = -1;  // index into the layer's states
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0;
  float duration = 0;
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct StateBehaviourSetup {
  const StateBehaviourType* type;
  Json fields;
};

struct AnimatorState {
  std::string name;
  const AnimationClip* clip = nullptr;
  float speed = 1;
  int layer = 0;
  int flatIndex = 0;  // across all layers, for per-animator tables
  std::vector<AnimatorTransition> transitions;
  std::vector<StateBehaviourSetup> behaviours;
  // For each curve of the clip, its node in the controller's node table.
  std::vector<int> curveNodes;
  float length() const;  // seconds; 1 for a state without a clip
  bool loop() const;
};

struct AnimatorLayer {
  std::string name;
  float weight = 1;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;
  int FindState(std::string_view name) const;  // -1 when absent
};

class AnimatorController final : public Resource {
public:
  // What the clips of the controller animate on one node, by path.
  struct Node {
    std::string path;
    bool position = false, rotation = false, scale = false;
  };

  // Reads a controller, loading its clips through `resources` (states of clips that cannot
  // be loaded play nothing). Single bad parameters, states, transitions or behaviours are
  // reported in `errors` and left out; nullptr when the document has no usable layer.
  static std::unique_ptr<AnimatorController> Parse(const Json& json, Resources* resources,
                                                   std::vector<std::string>& errors);

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorLayer>& layers() const { return layers_; }
  const std::vector<Node>& nodes() const { return nodes_; }
  int stateCount() const { return stateCount_; }
  int FindParameter(std::string_view name) const;  // -1 when absent

private:
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorLayer> layers_;
  std::vector<Node> nodes_;
  int stateCount_ = 0;
};

}  // namespace engine
