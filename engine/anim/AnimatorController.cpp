/*
 * Builds a controller from JSON: parameters first, then layers with their states, transitions and
 * behaviours, and last a pass that numbers the states and gathers the nodes their clips animate.
 * Names become indices on the way, which is why the order matters: a condition looks up its
 * parameter, and a transition its state, in lists that must already be filled. Mistakes are
 * collected as messages and reading goes on without the broken item; a null controller results
 * only when there is no layer list or no layer in it is usable. The loader at the end connects
 * this to resource files ending in .controller.json and logs what was collected.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SerializeContext.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A state has no clip when the JSON names none or when loading it failed; either way it counts as
// one second long and looping.
float AnimatorState::length() const { return clip ? clip->length() : 1.0f; }
bool AnimatorState::loop() const { return clip ? clip->loop() : true; }

// The result is an index into states, the form in which transitions and the default state refer to
// a state. It is also used while the list is still growing, to spot a name declared twice.
int AnimatorLayer::FindState(std::string_view n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return int(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view n) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == n) return int(i);
  return -1;
}

namespace {

const char* TypeName(ParameterType t) {
  switch (t) {
    case ParameterType::Bool: return "bool";
    case ParameterType::Int: return "int";
    case ParameterType::Float: return "float";
    case ParameterType::Trigger: return "trigger";
  }
  return "?";
}

// An absent key is a success that leaves out at the value it already holds, so callers preset
// their defaults there. False means the key is present but unusable; out is untouched then too.
// The type test has to come before get, which needs a number.
bool ReadNumber(const Json& j, const char* key, float& out, const std::string& where, std::vector<std::string>& errors) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_number() || !std::isfinite(it->get<float>())) {
    errors.push_back(where + ": \"" + key + "\" must be a number");
    return false;
  }
  out = it->get<float>();
  return true;
}

// Lives only for the length of one Parse call and owns nothing: it fills the controller it refers
// to. The params_ reference is that controller's own parameter list, so FindParameter sees each
// entry as soon as it is added.
class Reader {
public:
  Reader(AnimatorController& c, std::vector<AnimatorParameter>& params, Resources* resources,
         std::vector<std::string>& errors)
      : controller_(c), params_(params), resources_(resources), errors_(errors) {}

  // A skipped entry takes up no index, so a parameter's index can differ from its place in the
  // JSON. If entry 0 has no name and entry 1 is valid, the valid one gets index 0, while messages
  // about it still say "parameter 1".
  void Parameters(const Json& list) {
    if (!list.is_array()) {
      errors_.push_back("\"parameters\" must be a list");
      return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& p = list[i];
      const std::string where = "parameter " + std::to_string(i);
      if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("type") ||
          !p["type"].is_string()) {
        errors_.push_back(where + ": needs a \"name\" and a \"type\"");
        continue;
      }
      AnimatorParameter param;
      param.name = p["name"].get<std::string>();
      const std::string type = p["type"].get<std::string>();
      const std::string at = where + " \"" + param.name + "\"";
      if (controller_.FindParameter(param.name) >= 0) {
        errors_.push_back(at + ": declared twice");
        continue;
      }
      // A missing or null default keeps the initial value of AnimatorParameter. One of the wrong
      // type is reported and otherwise treated the same way: the parameter stays, so conditions
      // that name it still resolve.
      const Json def = p.value("default", Json(nullptr));
      if (type == "bool" || type == "trigger") {
        param.type = type == "bool" ? ParameterType::Bool : ParameterType::Trigger;
        if (def.is_boolean()) param.defaultBool = def.get<bool>();
        else if (!def.is_null()) errors_.push_back(at + ": default must be true or false");
      } else if (type == "int") {
        param.type = ParameterType::Int;
        // A number written as 2.0 is not an integer here and is reported, whereas a float
        // parameter accepts both 2 and 2.0.
        if (def.is_number_integer()) param.defaultInt = def.get<int>();
        else if (!def.is_null()) errors_.push_back(at + ": default must be an integer");
      } else if (type == "float") {
        param.type = ParameterType::Float;
        if (def.is_number()) param.defaultFloat = def.get<float>();
        else if (!def.is_null()) errors_.push_back(at + ": default must be a number");
      } else {
        // Dropping the parameter has a knock-on effect: each condition that names it fails later
        // and takes its transition along.
        errors_.push_back(at + ": unknown type \"" + type + "\" (bool, int, float or trigger)");
        continue;
      }
      params_.push_back(std::move(param));
    }
  }

  // The index is the slot the layer will take in the controller, not its place in the JSON,
  // because states store it. False means the caller must discard the layer, which may be half
  // filled.
  bool Layer(const Json& l, size_t index, AnimatorLayer& layer) {
    const std::string where = "layer " + std::to_string(index);
    if (!l.is_object() || !l.contains("states") || !l["states"].is_array()) {
      errors_.push_back(where + ": needs a \"states\" list");
      return false;
    }
    layer.name = l.value("name", where);
    // The result can be ignored: after a bad value the weight still holds its default, and the
    // clamp keeps it within 0 to 1.
    ReadNumber(l, "weight", layer.weight, where, errors_);
    layer.weight = std::clamp(layer.weight, 0.0f, 1.0f);

    // Names first, so transitions may point forwards.
    const Json& states = l["states"];
    // Runs parallel to layer.states: sources[i] is the JSON that states[i] came from. The JSON
    // index would not do, since skipped entries shift it: with a nameless entry before "Idle" and
    // "Run", states[0] is Idle but its JSON is entry 1.
    std::vector<const Json*> sources;
    for (size_t i = 0; i < states.size(); ++i) {
      const Json& s = states[i];
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
        errors_.push_back(where + " state " + std::to_string(i) + ": needs a \"name\"");
        continue;
      }
      const std::string name = s["name"].get<std::string>();
      if (layer.FindState(name) >= 0) {
        errors_.push_back(where + ": state \"" + name + "\" declared twice");
        continue;
      }
      AnimatorState st;
      st.name = name;
      st.layer = int(index);
      layer.states.push_back(std::move(st));
      sources.push_back(&s);
    }
    if (layer.states.empty()) {
      errors_.push_back(where + ": has no usable state");
      return false;
    }
    // From here on the list of states no longer grows, so the reference passed to State stays
    // valid and the indices stored in transitions are final.
    for (size_t i = 0; i < layer.states.size(); ++i) State(*sources[i], layer, layer.states[i], where);

    layer.defaultState = 0;
    if (auto d = l.find("defaultState"); d != l.end()) {
      // A value that is not a string takes the same path as an unknown name: it is reported and
      // state 0 stays the default.
      const int found = d->is_string() ? layer.FindState(d->get<std::string>()) : -1;
      if (found < 0) errors_.push_back(where + ": default state is not one of its states; the first one is used");
      else layer.defaultState = found;
    }
    if (auto any = l.find("anyState"); any != l.end())
      Transitions(*any, layer, layer.anyStateTransitions, where + " any state", true);
    return true;
  }

private:
  // Never drops the state, whatever is wrong with it: other transitions may already point at its
  // index. A broken member is reported and left out or replaced.
  void State(const Json& s, const AnimatorLayer& layer, AnimatorState& st, const std::string& layerWhere) {
    const std::string where = layerWhere + " state \"" + st.name + "\"";
    for (auto& [key, _] : s.items())
      if (key != "name" && key != "clip" && key != "speed" && key != "transitions" && key != "behaviours")
        errors_.push_back(where + ": unknown member \"" + key + "\"");
    // A null clip means the same as none, a deliberately empty state. The last test also does the
    // loading: a failed load leaves st.clip empty, and the state remains usable as a target.
    if (auto clip = s.find("clip"); clip != s.end() && !clip->is_null()) {
      if (!clip->is_string()) errors_.push_back(where + ": \"clip\" must be a resource path");
      else if (!resources_) errors_.push_back(where + ": no resources to load clip \"" + clip->get<std::string>() + "\"");
      else if (!(st.clip = resources_->Load<AnimationClip>(clip->get<std::string>())))
        errors_.push_back(where + ": no clip at \"" + clip->get<std::string>() + "\"; the state plays nothing");
    }
    // A negative speed becomes 0, while a value that is not a number leaves the default speed in
    // place.
    if (ReadNumber(s, "speed", st.speed, where, errors_) && st.speed < 0) {
      errors_.push_back(where + ": speed must be >= 0");
      st.speed = 0;
    }
    if (auto t = s.find("transitions"); t != s.end()) Transitions(*t, layer, st.transitions, where, false);
    if (auto b = s.find("behaviours"); b != s.end()) Behaviours(*b, st, where);
  }

  // Appends the usable transitions to out in the order of the JSON. The layer serves only to turn
  // target names into indices, so its states must all be named by now.
  void Transitions(const Json& list, const AnimatorLayer& layer, std::vector<AnimatorTransition>& out,
                   const std::string& owner, bool anyState) {
    if (!list.is_array()) {
      errors_.push_back(owner + ": transitions must be a list");
      return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& t = list[i];
      const std::string where = owner + " transition " + std::to_string(i);
      if (!t.is_object() || !t.contains("to") || !t["to"].is_string()) {
        errors_.push_back(where + ": needs a \"to\" state");
        continue;
      }
      AnimatorTransition tr;
      tr.destination = layer.FindState(t["to"].get<std::string>());
      if (tr.destination < 0) {
        errors_.push_back(where + ": no state \"" + t["to"].get<std::string>() + "\" in the layer");
        continue;
      }
      // Checks are gathered in ok instead of returning at the first failure, so one load reports
      // several mistakes of the same transition. The &= operator still calls its right-hand side
      // when ok is already false.
      bool ok = ReadNumber(t, "duration", tr.duration, where, errors_);
      if (t.contains("exitTime")) {
        // Set by the mere presence of the key. If the value is malformed, ok turns false and the
        // transition is dropped, so the flag never survives without a valid time.
        tr.hasExitTime = true;
        ok &= ReadNumber(t, "exitTime", tr.exitTime, where, errors_);
      }
      if (tr.duration < 0 || tr.exitTime < 0) {
        errors_.push_back(where + ": duration and exit time must be >= 0");
        ok = false;
      }
      // Honoured only in the any-state list; on a state's own transitions the key has no effect
      // and the flag stays false.
      tr.canTransitionToSelf = anyState && t.value("canTransitionToSelf", false);
      if (auto c = t.find("conditions"); c != t.end()) ok &= Conditions(*c, tr, where);
      // Tested only while ok holds, so a transition rejected for a broken condition does not also
      // get this message. An exit time of 0 is enough to pass.
      if (ok && tr.conditions.empty() && !tr.hasExitTime) {
        errors_.push_back(where + ": needs conditions or an exit time (it would fire every frame)");
        ok = false;
      }
      if (ok) out.push_back(std::move(tr));
    }
  }

  // A transition with a broken condition is dropped whole: firing it on fewer conditions
  // than its author wrote would be worse than never firing it.
  bool Conditions(const Json& list, AnimatorTransition& tr, const std::string& where) {
    if (!list.is_array()) {
      errors_.push_back(where + ": conditions must be a list");
      return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& c = list[i];
      const std::string at = where + " condition " + std::to_string(i);
      if (!c.is_object() || !c.contains("param") || !c["param"].is_string()) {
        errors_.push_back(at + ": needs a \"param\"");
        return false;
      }
      const std::string name = c["param"].get<std::string>();
      AnimatorCondition cond;
      cond.parameter = controller_.FindParameter(name);
      if (cond.parameter < 0) {
        errors_.push_back(at + ": no parameter \"" + name + "\"");
        return false;
      }
      const ParameterType type = params_[size_t(cond.parameter)].type;
      // Triggers and bools may omit the op: a trigger then tests for being set, a bool for being
      // true. Numbers have no default; the empty op matches none of theirs and ends in the error
      // below.
      const std::string op = c.value("op", type == ParameterType::Trigger ? "trigger" : type == ParameterType::Bool ? "true" : "");
      bool valid = false;
      switch (type) {
        case ParameterType::Trigger:
          valid = op == "trigger";
          // The mode may be set before the op is known to be valid, because an invalid condition
          // returns before it is added.
          cond.mode = ConditionMode::If;
          break;
        case ParameterType::Bool:
          valid = op == "true" || op == "false";
          cond.mode = op == "false" ? ConditionMode::IfNot : ConditionMode::If;
          break;
        case ParameterType::Int:
        // Equality tests exist for integers only; on a float parameter "equals" stays invalid and
        // is reported as an unsuitable op. The value is checked only once the op fits, so a wrong
        // op yields one message, not two.
        case ParameterType::Float: {
          const bool isInt = type == ParameterType::Int;
          if (op == "greater") cond.mode = ConditionMode::Greater, valid = true;
          else if (op == "less") cond.mode = ConditionMode::Less, valid = true;
          else if (isInt && op == "equals") cond.mode = ConditionMode::Equals, valid = true;
          else if (isInt && op == "notEqual") cond.mode = ConditionMode::NotEqual, valid = true;
          const Json& v = c.value("value", Json(nullptr));
          if (valid && !(isInt ? v.is_number_integer() : v.is_number())) {
            errors_.push_back(at + ": \"" + name + "\" needs a" + (isInt ? "n integer" : " number") + " \"value\"");
            return false;
          }
          if (valid) cond.threshold = v.get<float>();
          break;
        }
      }
      if (!valid) {
        errors_.push_back(at + ": op \"" + op + "\" does not suit " + TypeName(type) + " parameter \"" + name + "\"");
        return false;
      }
      tr.conditions.push_back(cond);
    }
    return true;
  }

  void Behaviours(const Json& list, AnimatorState& st, const std::string& where) {
    if (!list.is_array()) {
      errors_.push_back(where + ": behaviours must be a list");
      return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& b = list[i];
      const std::string at = where + " behaviour " + std::to_string(i);
      if (!b.is_object() || !b.contains("type") || !b["type"].is_string()) {
        errors_.push_back(at + ": needs a \"type\"");
        continue;
      }
      // The registry must already hold the type when the controller is parsed; an unknown one is
      // left out of the state.
      const StateBehaviourType* type = StateBehaviourRegistry::Find(b["type"].get<std::string>());
      if (!type) {
        errors_.push_back(at + ": unknown state behaviour \"" + b["type"].get<std::string>() + "\"");
        continue;
      }
      StateBehaviourSetup setup{type, b.value("fields", Json::object())};
      // Built once here only to report bad fields with the controller; animators build their own.
      ReadContext ctx(resources_);
      // The built object is discarded at once; only the messages it adds to errors_ matter. The
      // setup is kept even when some fields were bad.
      StateBehaviourRegistry::Create(*type, setup.fields, ctx, errors_, at);
      st.behaviours.push_back(std::move(setup));
    }
  }

  AnimatorController& controller_;
  std::vector<AnimatorParameter>& params_;
  Resources* resources_;
  std::vector<std::string>& errors_;
};

}  // namespace

// A returned controller does not mean the JSON was free of mistakes, so callers should look at
// errors in both cases. When the result is null, the last message is the reason, and the loader
// relies on that.
std::unique_ptr<AnimatorController> AnimatorController::Parse(const Json& json, Resources* resources,
                                                              std::vector<std::string>& errors) {
  if (!json.is_object() || !json.contains("layers") || !json["layers"].is_array()) {
    errors.push_back("a controller needs a \"layers\" list");
    return nullptr;
  }
  auto c = std::make_unique<AnimatorController>();
  Reader reader(*c, c->parameters_, resources, errors);
  for (auto& [key, _] : json.items())
    if (key != "parameters" && key != "layers") errors.push_back("unknown controller member \"" + key + "\"");
  // Has to run before any layer is read, since conditions store parameter indices and would
  // otherwise find no names.
  if (auto p = json.find("parameters"); p != json.end()) reader.Parameters(*p);

  const Json& layers = json["layers"];
  for (size_t i = 0; i < layers.size(); ++i) {
    AnimatorLayer layer;
    // Passing the current size gives the layer the index it will have once added; a rejected layer
    // leaves no gap.
    if (reader.Layer(layers[i], c->layers_.size(), layer)) c->layers_.push_back(std::move(layer));
  }
  if (c->layers_.empty()) {
    errors.push_back("a controller needs at least one layer with a state");
    return nullptr;
  }

  // Flat state indices and the table of animated nodes shared by every animator.
  for (auto& layer : c->layers_)
    for (auto& st : layer.states) {
      // Numbers run on across layers: with 3 states in the first layer and 2 in the second, they
      // get 0 to 2 and 3 to 4. This waits until the layers are complete so that rejected ones use
      // up no numbers.
      st.flatIndex = c->stateCount_++;
      if (!st.clip) continue;
      // Each path gets one node entry however many clips use it. If one clip moves "hip" and
      // "knee" and a later one "hip" and "arm", the nodes are hip 0, knee 1, arm 2, and the
      // states' curveNodes are 0, 1 and 0, 2. Entry k of curveNodes belongs to curve k of the
      // clip, so the push at the end must happen for every curve.
      for (auto& curve : st.clip->curves()) {
        int node = -1;
        for (size_t n = 0; n < c->nodes_.size() && node < 0; ++n)
          if (c->nodes_[n].path == curve.path) node = int(n);
        if (node < 0) {
          node = int(c->nodes_.size());
          c->nodes_.push_back({curve.path});
        }
        // Taken only after a possible push_back, which may move the vector's elements. The flags
        // accumulate over all clips: a channel is marked once any state in any layer has keys for
        // it.
        Node& n = c->nodes_[size_t(node)];
        n.position |= !curve.position.empty();
        n.rotation |= !curve.rotation.empty();
        n.scale |= !curve.scale.empty();
        st.curveNodes.push_back(node);
      }
    }
  return c;
}

namespace {
// The value is of no interest; initialising it runs the registration during static initialisation,
// without a call from elsewhere.
const bool kControllerLoader = [] {
  Resources::RegisterLoader<AnimatorController>(
      {".controller.json"}, [](const Resources::LoadRequest& req, std::string& error) -> std::unique_ptr<Resource> {
        auto text = req.resources.ReadText(req.file, error);
        if (!text) return nullptr;
        auto json = ParseJson(*text, &error);
        if (!json) return nullptr;
        std::vector<std::string> problems;
        auto controller = AnimatorController::Parse(*json, &req.resources, problems);
        if (!controller) {
          // Only the last problem fits into the single error string, and Parse adds the fatal one
          // last.
          error = problems.empty() ? "not a controller" : problems.back();
          return nullptr;
        }
        // The controller is usable in spite of these, so they are logged with its path and loading
        // succeeds.
        for (auto& p : problems) Log::Error("controller \"", req.path, "\": ", p);
        return controller;
      });
  return true;
}();
}  // namespace

}  // namespace engine
