/*
 * Plays a controller's states on the nodes under an object. Bind resolves nodes and creates state
 * behaviours; Advance moves each layer's playbacks, ends cross-fades, picks transitions, writes
 * the blended pose and then calls the events it collected. Hooks and events run foreign code that
 * may switch states, replace the controller or destroy the animator. So epoch_ changes with each
 * Bind and Play, and a false from Enter, Exit, StartTransition or SwitchTo tells the caller to
 * stop at once without touching members. Enabled animators share one static list, walked by
 * AdvanceAll.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {

HS_REGISTER_COMPONENT(Animator, 0)

void Animator::Reflect(Reflector<Animator>& r) {
  r.Field("controller", &Animator::controller_);
  r.Field("speed", &Animator::speed_);
}

// --- Animators taking part in the frame ------------------------------------------------------
// Enabled animators in enabling order. Slots of animators disabled while the list is walked
// turn null and are swept afterwards, so events may enable, disable or destroy animators.
namespace {
std::vector<Animator*>& Active() {
  static std::vector<Animator*> active;
  return active;
}
// Depth of the walks over the active list in progress. While it is above zero, slots may be set to
// null but not erased, or the indices of the walk would shift.
int walking = 0;
bool warnedNoSystem = false;

// More passes than this in one frame (a tiny looping clip at high speed) are skipped rather
// than reported one by one.
constexpr double kMaxPassesPerStep = 8;

// Counts passes rather than wrapping: 1.5 s into a 1 s clip gives 1.5, so an exit time above 1 can
// ask for several loops. States too short to measure count as finished, which also avoids dividing
// by zero.
float Normalized(const AnimatorState& state, double elapsed) {
  const float length = state.length();
  return length < AnimationClip::kMinLength ? 1.0f : float(elapsed / length);
}

bool Near(const Vec3& a, const Vec3& b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3(1e-6f))); }
// A quaternion and its negative are the same rotation, hence the absolute value of the dot
// product.
bool Near(const Quat& a, const Quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-7f; }
}  // namespace

void Animator::AdvanceAll(float dt) {
  auto& active = Active();
  ++walking;
  // Goes by index and asks for the size each time, because an event may enable another animator
  // and make the vector reallocate. One added during the walk is reached in the same pass. The
  // pointer is not used after Advance, which may have destroyed the animator.
  for (size_t i = 0; i < active.size(); ++i)
    if (Animator* a = active[i]) a->Advance(dt);
  --walking;
  // Only the outermost walk sweeps the null slots, so an inner one cannot move entries under an
  // outer one.
  if (walking == 0) std::erase(active, nullptr);
}

void Animator::Register() {
  if (registered_) return;
  registered_ = true;
  Active().push_back(this);
  // Warns once per program, not once per animator; the animator stays registered and plays if the
  // system is added later.
  if (!warnedNoSystem && !engine().GetSystem<AnimationSystem>()) {
    warnedNoSystem = true;
    Log::Warning("animators play only once an AnimationSystem has been added to the engine");
  }
}

void Animator::Unregister() {
  if (!registered_) return;
  registered_ = false;
  auto& active = Active();
  auto it = std::find(active.begin(), active.end(), this);
  if (it == active.end()) return;
  if (walking > 0) *it = nullptr;
  else active.erase(it);
}

Animator::Animator() { events_.reserve(16); }
// Repeats what OnDisable does so that no dangling pointer stays in the list; Unregister does
// nothing the second time.
Animator::~Animator() { Unregister(); }

void Animator::Awake() {
  // A controller set before Awake has been bound already, and binding again would restart its
  // states and run their enter hooks twice.
  if (controller_.get() != bound_ || layers_.empty()) Bind();
}
void Animator::OnEnable() { Register(); }
void Animator::OnDisable() { Unregister(); }

void Animator::SetController(ResourceRef<AnimatorController> controller) {
  controller_ = std::move(controller);
  Bind();
}

void Animator::Rebind() { Bind(); }

// --- Binding ---------------------------------------------------------------------------------

void Animator::Bind() {
  // Raised first, so that a hook loop or an Advance further up the stack sees that its layers are
  // no longer the ones it started with.
  ++epoch_;
  const AnimatorController* c = controller_.get();
  // Behaviours and rest poses belong to a controller and are rebuilt only when it changes. Binding
  // the same one again looks the nodes up anew, resets parameters and restarts layers, but keeps
  // the behaviour objects and their state.
  if (c != bound_) {
    // A hook of the old controller may be running right now: keep its objects alive.
    if (hookDepth_ > 0)
      for (auto& list : behaviours_)
        for (auto& b : list) retired_.push_back(std::move(b));
    behaviours_.clear();
    bindings_.clear();
    reported_.clear();
    bound_ = c;
    if (c) {
      // One list per state across all layers, addressed by flatIndex; states without behaviours
      // keep an empty list.
      behaviours_.resize(size_t(c->stateCount()));
      ReadContext ctx(&engine().resources());
      std::vector<std::string> ignored;  // reported once, when the controller was read
      for (auto& layer : c->layers())
        for (auto& st : layer.states)
          for (auto& setup : st.behaviours)
            behaviours_[size_t(st.flatIndex)].push_back(
                StateBehaviourRegistry::Create(*setup.type, setup.fields, ctx, ignored, st.name));
      bindings_.resize(c->nodes().size());
    }
  }
  missing_.clear();
  if (!c) {
    layers_.clear();
    values_.clear();
    return;
  }

  for (size_t i = 0; i < bindings_.size(); ++i) {
    const std::string& path = c->nodes()[i].path;
    Binding& b = bindings_[i];
    Object* node = object().Find(path);
    b.node = node;
    if (!node) {
      missing_.push_back(path);
      Log::Warning("animator on \"", object().Path(), "\": no node \"", path, "\" for controller \"", c->path(), "\"");
      // A missing node keeps its slot with a null reference, so binding, pose and controller node
      // indices stay aligned. ApplyPose skips it when writing.
      continue;
    }
    // The rest pose is read once per binding. Reading it again on a later Rebind would take the
    // animated pose for the rest pose.
    if (!b.hasRest) {
      const Transform& t = node->transform();
      b.rest = {t.localPosition(), t.localRotation(), t.localScale()};
      b.hasRest = true;
    }
  }
  pose_.resize(bindings_.size());
  layerPose_.resize(bindings_.size());
  nextPose_.resize(bindings_.size());

  ResetParameters();
  const uint32_t epoch = epoch_;
  // False means that a hook destroyed the animator or changed its state, and then even epoch_ may
  // no longer be read.
  if (!RestartLayers()) return;
  if (epoch == epoch_) ApplyPose();
}

void Animator::ResetParameters() {
  const auto& params = bound_->parameters();
  // Parameters go back to the controller's defaults, so a trigger that was set but not yet used is
  // forgotten.
  values_.assign(params.size(), {});
  for (size_t i = 0; i < params.size(); ++i) {
    values_[i].b = params[i].defaultBool;
    values_[i].i = params[i].defaultInt;
    values_[i].f = params[i].defaultFloat;
  }
}

bool Animator::RestartLayers() {
  const auto& layers = bound_->layers();
  layers_.assign(layers.size(), {});
  // Two loops on purpose: the layers are all in their default state before the first enter hook
  // runs, so a hook may ask about or switch another layer.
  for (size_t l = 0; l < layers.size(); ++l) {
    layers_[l].current = {layers[l].defaultState, 0};
    layers_[l].weight = layers[l].weight;
  }
  for (size_t l = 0; l < layers.size(); ++l)
    if (!Enter(int(l), layers_[l].current)) return false;
  return true;
}

// --- Parameters ------------------------------------------------------------------------------

void Animator::ReportMissing(std::string_view name, const char* what) const {
  // The kind is part of the key, so a missing state and a missing trigger of the same name are
  // each reported once.
  std::string key = std::string(what) + ":" + std::string(name);
  if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
  reported_.push_back(std::move(key));
  Log::Warning("animator on \"", object().Path(), "\" (controller \"", bound_ ? bound_->path() : "", "\"): no ", what,
               " \"", name, "\"");
}

// Gives -1 for an unknown name and also for a known one of another type, so the setters and
// getters touch only the value member that matches. Without a controller it is silent.
int Animator::Param(std::string_view name, ParameterType type) const {
  if (!bound_) return -1;
  const int i = bound_->FindParameter(name);
  if (i < 0 || bound_->parameters()[size_t(i)].type != type) {
    // Indexed by the parameter type, so the order has to follow the enum.
    const char* kinds[] = {"bool parameter", "int parameter", "float parameter", "trigger parameter"};
    ReportMissing(name, kinds[int(type)]);
    return -1;
  }
  return i;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Param(name, ParameterType::Bool); i >= 0) values_[size_t(i)].b = value;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Param(name, ParameterType::Int); i >= 0) values_[size_t(i)].i = value;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Param(name, ParameterType::Float); i >= 0) values_[size_t(i)].f = value;
}
void Animator::SetTrigger(std::string_view name) {
  if (int i = Param(name, ParameterType::Trigger); i >= 0) values_[size_t(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Param(name, ParameterType::Trigger); i >= 0) values_[size_t(i)].b = false;
}
bool Animator::GetBool(std::string_view name) const {
  const int i = Param(name, ParameterType::Bool);
  return i >= 0 && values_[size_t(i)].b;
}
int Animator::GetInteger(std::string_view name) const {
  const int i = Param(name, ParameterType::Int);
  return i >= 0 ? values_[size_t(i)].i : 0;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Param(name, ParameterType::Float);
  return i >= 0 ? values_[size_t(i)].f : 0.0f;
}
bool Animator::GetTrigger(std::string_view name) const {
  const int i = Param(name, ParameterType::Trigger);
  return i >= 0 && values_[size_t(i)].b;
}
bool Animator::HasParameter(std::string_view name) const { return bound_ && bound_->FindParameter(name) >= 0; }

// --- States ----------------------------------------------------------------------------------

AnimatorStateInfo Animator::Info(int layer, const Playback& p) const {
  AnimatorStateInfo info;
  if (!bound_ || p.state < 0) return info;
  const AnimatorState& st = bound_->layers()[size_t(layer)].states[size_t(p.state)];
  info.state = &st;
  info.name = st.name;
  info.layer = layer;
  info.normalizedTime = Normalized(st, p.elapsed);
  info.length = st.clip ? st.clip->length() : 1.0f;
  info.loop = st.loop();
  return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return Info(layer, layers_[size_t(layer)].current);
}
AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return Info(layer, layers_[size_t(layer)].next);
}
bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[size_t(layer)].next.state >= 0;
}

// Between 0 and 2: both sides of a cross-fade count, but only those that have a clip.
int Animator::CurrentClipCount(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0;
  const LayerState& ls = layers_[size_t(layer)];
  const auto& states = bound_->layers()[size_t(layer)].states;
  int count = 0;
  for (const Playback* p : {&ls.current, &ls.next})
    if (p->state >= 0 && states[size_t(p->state)].clip) ++count;
  return count;
}

float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[size_t(layer)].weight : 0.0f;
}
void Animator::SetLayerWeight(int layer, float weight) {
  if (layer >= 0 && layer < layerCount()) layers_[size_t(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// Cuts to the state from its beginning, even when it is already playing, and drops a running
// cross-fade.
void Animator::Play(std::string_view state, int layer) {
  if (layer < 0 || layer >= layerCount()) {
    if (bound_) ReportMissing(std::to_string(layer), "layer");
    return;
  }
  const int index = bound_->layers()[size_t(layer)].FindState(state);
  if (index < 0) {
    ReportMissing(state, "state");
    return;
  }
  // Tells a hook loop or an Advance that may be calling this that the state it was working on has
  // been replaced.
  ++epoch_;
  SwitchTo(layer, index);
}

// --- Hooks -----------------------------------------------------------------------------------

template <class Hook> bool Animator::RunHooks(int layer, const Playback& p, Hook hook) {
  if (p.state < 0) return true;
  const AnimatorState& st = bound_->layers()[size_t(layer)].states[size_t(p.state)];
  // States without behaviours leave here, before the cost of the guard reference and the info.
  if (behaviours_[size_t(st.flatIndex)].empty()) return true;
  const Ref<Animator> self(this);
  const uint32_t epoch = epoch_;
  const AnimatorStateInfo info = Info(layer, p);
  ++hookDepth_;
  // The size is read only after the epoch check has passed, so a hook that replaced the controller
  // and with it these lists ends the loop first.
  for (size_t i = 0; i < behaviours_[size_t(st.flatIndex)].size(); ++i) {
    StateMachineBehaviour& b = *behaviours_[size_t(st.flatIndex)][i];
    try {
      (b.*hook)(*this, info);
    } catch (const std::exception& e) {
      Log::Error("state behaviour on \"", st.name, "\" threw: ", e.what());
    }
    // hookDepth_ is a member, so it cannot be lowered here either; `self` is a local and can still
    // be asked.
    if (!self) return false;  // the animator is gone: touch nothing
    if (epoch != epoch_) break;
  }
  --hookDepth_;
  return epoch == epoch_;
}

// The playback is taken by value: callers pass parts of layers_, which a hook may reassign while
// RunHooks still needs the state.
bool Animator::Enter(int layer, Playback p) { return RunHooks(layer, p, &StateMachineBehaviour::OnStateEnter); }
bool Animator::Exit(int layer, Playback p) { return RunHooks(layer, p, &StateMachineBehaviour::OnStateExit); }

// --- Transitions -----------------------------------------------------------------------------

bool Animator::Conditions(const AnimatorTransition& t) const {
  // All conditions must hold, and an empty list holds at once. A trigger is tested like a bool and
  // is not used up here; that happens in StartTransition, once the transition is really taken.
  for (const AnimatorCondition& c : t.conditions) {
    const Value& v = values_[size_t(c.parameter)];
    const bool isFloat = bound_->parameters()[size_t(c.parameter)].type == ParameterType::Float;
    const float number = isFloat ? v.f : float(v.i);
    bool holds = false;
    switch (c.mode) {
      case ConditionMode::If: holds = v.b; break;
      case ConditionMode::IfNot: holds = !v.b; break;
      // The threshold loses its fraction before the comparison, so 2.7 matches the integer 2.
      case ConditionMode::Equals: holds = v.i == int(c.threshold); break;
      case ConditionMode::NotEqual: holds = v.i != int(c.threshold); break;
      case ConditionMode::Greater: holds = number > c.threshold; break;
      case ConditionMode::Less: holds = number < c.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

const AnimatorTransition* Animator::ChooseTransition(int layer) const {
  const AnimatorLayer& def = bound_->layers()[size_t(layer)];
  const LayerState& ls = layers_[size_t(layer)];
  // During a cross-fade the state being entered counts as the active one, for the exit time as
  // well as for the self-transition test.
  const Playback& active = ls.next.state >= 0 ? ls.next : ls.current;
  const auto exitReached = [&](const AnimatorTransition& t, const Playback& p) {
    return !t.hasExitTime || Normalized(def.states[size_t(p.state)], p.elapsed) >= t.exitTime;
  };
  // List order is priority: the first transition that fits wins, and any-state ones come before
  // the state's own. With an exit time of 0.75, a normalized time of 0.8 passes and 0.7 waits.
  for (const AnimatorTransition& t : def.anyStateTransitions) {
    if (t.destination == active.state && !t.canTransitionToSelf) continue;
    if (exitReached(t, active) && Conditions(t)) return &t;
  }
  // A cross-fade runs to its end; only any-state transitions may cut it short.
  if (ls.next.state >= 0) return nullptr;
  for (const AnimatorTransition& t : def.states[size_t(ls.current.state)].transitions)
    if (exitReached(t, ls.current) && Conditions(t)) return &t;
  return nullptr;
}

bool Animator::StartTransition(int layer, const AnimatorTransition& t) {
  // Triggers are used up before the hooks run, so one that a hook sets again survives for the next
  // choice. Bool conditions stay as they are.
  for (const AnimatorCondition& c : t.conditions)
    if (bound_->parameters()[size_t(c.parameter)].type == ParameterType::Trigger) values_[size_t(c.parameter)].b = false;
  if (t.duration <= 0) return SwitchTo(layer, t.destination);

  LayerState& ls = layers_[size_t(layer)];
  Playback dropped;
  if (ls.next.state >= 0) {
    // Interrupted: the new blend starts from the state the old one was heading to.
    dropped = ls.current;
    ls.current = ls.next;
  }
  ls.next = {t.destination, 0};
  ls.fadeElapsed = 0;
  ls.fadeDuration = t.duration;
  // Copied before the hooks run, since the exit hook may change the layer that `ls` refers to.
  const Playback entered = ls.next;
  // Only a state pushed out by an interruption exits now; otherwise `dropped` holds no state and
  // Exit does nothing. The state being faded out gets its exit hook in Advance, when the fade
  // ends.
  return Exit(layer, dropped) && Enter(layer, entered);
}

// The layer is fully switched before the hooks run, so an exit hook that asks for the current
// state already gets the new one. Both sides of an interrupted cross-fade receive their exit.
bool Animator::SwitchTo(int layer, int state) {
  LayerState& ls = layers_[size_t(layer)];
  const Playback left = ls.current, leftNext = ls.next;
  ls.current = {state, 0};
  ls.next = {};
  ls.fadeElapsed = ls.fadeDuration = 0;
  const Playback entered = ls.current;
  return Exit(layer, left) && Exit(layer, leftNext) && Enter(layer, entered);
}

// --- The frame -------------------------------------------------------------------------------

void Animator::AdvancePlayback(const AnimatorLayer& layer, Playback& p, double dt) {
  const AnimatorState& st = layer.states[size_t(p.state)];
  const double d = dt * st.speed;
  // A state speed of zero or less holds the state still; playback does not run backwards.
  if (d <= 0) return;
  const double prev = p.elapsed;
  const double cur = prev + d;
  // Elapsed time is not wrapped at the clip's end. The pass count and the normalized time depend
  // on that, and a double keeps the small steps precise in long runs.
  p.elapsed = cur;
  const AnimationClip* clip = st.clip;
  if (!clip || clip->events().empty()) return;

  // An event at clip time e of pass k happens at k * length + e; it fires when this step
  // covers that moment, [prev, cur), so each pass fires it exactly once.
  const auto& events = clip->events();
  // A clip that does not loop has a single pass. An event exactly at its end still fires, because
  // the elapsed time runs on past the length: a step from 0.9 to 1.1 covers an event at 1.0.
  if (!clip->loop()) {
    for (size_t e = 0; e < events.size(); ++e)
      if (prev <= events[e].time && events[e].time < cur) events_.push_back({clip, e});
    return;
  }
  const double length = clip->length();
  const double lastPass = std::floor(cur / length);
  // With length 1, a step from 0.9 to 1.1 looks at passes 0 and 1, and an event at 0.05 fires at
  // 1.05. A step from 0 to 20.5 would start at pass 12 instead of 0, which bounds the work of one
  // frame.
  const double firstPass = std::max(std::floor(prev / length), lastPass - kMaxPassesPerStep);
  for (double k = firstPass; k <= lastPass; ++k)
    for (size_t e = 0; e < events.size(); ++e) {
      const double at = k * length + events[e].time;
      if (prev <= at && at < cur) events_.push_back({clip, e});
    }
}

void Animator::Advance(float dt) {
  if (controller_.get() != bound_) Bind();  // the field was changed behind our back
  if (!bound_) return;
  // Behaviours replaced during a hook are freed only when no hook is on the stack, as one of them
  // may be the object still running.
  if (hookDepth_ == 0) retired_.clear();

  // A negative speed counts as zero.
  const double step = double(dt) * double(std::max(speed_, 0.0f));
  // A paused animator still writes its pose, so changed layer weights show and nodes moved by
  // others are put back, but it fires no events and takes no transitions.
  if (step <= 0) {
    ApplyPose();
    return;
  }
  const uint32_t epoch = epoch_;
  events_.clear();
  for (size_t l = 0; l < layers_.size(); ++l) {
    const AnimatorLayer& def = bound_->layers()[l];
    LayerState& ls = layers_[l];
    AdvancePlayback(def, ls.current, step);
    if (ls.next.state >= 0) {
      AdvancePlayback(def, ls.next, step);
      // The fade runs on the animator's time, not on the speed of either state.
      ls.fadeElapsed += float(step);
      if (ls.fadeElapsed >= ls.fadeDuration) {
        const Playback left = ls.current;
        ls.current = ls.next;
        ls.next = {};
        ls.fadeElapsed = ls.fadeDuration = 0;
        // The layer has already settled on the new state when the old one's exit hook runs. On
        // false this returns before the pose and the events, because the members may be gone.
        if (!Exit(int(l), left)) return;
      }
    }
    // At most one transition per layer and step. Its target starts at time 0 and first moves in
    // the next step.
    if (const AnimatorTransition* t = ChooseTransition(int(l)))
      if (!StartTransition(int(l), *t)) return;
  }
  if (epoch != epoch_) return;
  // The pose comes before the events, so a receiver finds the nodes where this frame puts them.
  // Events wait until all layers are done because their receivers may change the animator.
  ApplyPose();
  FireEvents();
}

void Animator::SampleInto(const AnimatorState& state, double elapsed, std::vector<Pose>& pose) const {
  const AnimationClip* clip = state.clip;
  if (!clip) return;
  const double length = clip->length();
  // At 2.25 s a looping clip of 1 s is sampled at 0.25, one that does not loop at its end, 1. The
  // remainder needs a length above zero, which Parse ensures for looping clips.
  const float t = clip->loop() ? float(std::fmod(elapsed, length)) : float(std::min(elapsed, length));
  const auto& curves = clip->curves();
  for (size_t i = 0; i < curves.size(); ++i) {
    // curveNodes maps the clip's curve to the controller's node index. Channels without keys are
    // left alone, so what the layers below gave them shows through.
    Pose& p = pose[size_t(state.curveNodes[i])];
    if (!curves[i].position.empty()) p.position = AnimationClip::Sample(curves[i].position, t);
    if (!curves[i].rotation.empty()) p.rotation = AnimationClip::Sample(curves[i].rotation, t);
    if (!curves[i].scale.empty()) p.scale = AnimationClip::Sample(curves[i].scale, t);
  }
}

// A factor of 0 keeps `into`, 1 gives `toward`. Both poses must have the same size.
void Animator::Blend(std::vector<Pose>& into, const std::vector<Pose>& toward, float f) {
  for (size_t i = 0; i < into.size(); ++i) {
    into[i].position = glm::mix(into[i].position, toward[i].position, f);
    into[i].rotation = glm::normalize(glm::slerp(into[i].rotation, toward[i].rotation, f));
    into[i].scale = glm::mix(into[i].scale, toward[i].scale, f);
  }
}

void Animator::ApplyPose() {
  if (!bound_) return;
  // Starts from the rest pose each time, so nothing adds up over frames and a channel that the
  // current clips leave alone returns to rest.
  for (size_t i = 0; i < bindings_.size(); ++i) pose_[i] = bindings_[i].rest;

  const auto& layers = bound_->layers();
  for (size_t l = 0; l < layers_.size(); ++l) {
    const LayerState& ls = layers_[l];
    if (ls.weight <= 0 || ls.current.state < 0) continue;
    // A layer is sampled on top of the result so far, and so is the state it fades to; a channel
    // neither state drives therefore passes through the blend unchanged.
    layerPose_ = pose_;
    SampleInto(layers[l].states[size_t(ls.current.state)], ls.current.elapsed, layerPose_);
    if (ls.next.state >= 0) {
      nextPose_ = pose_;
      SampleInto(layers[l].states[size_t(ls.next.state)], ls.next.elapsed, nextPose_);
      // 0.1 s into a fade of 0.4 s gives a quarter of the next state. A fade without duration
      // counts as complete, which avoids dividing by zero.
      Blend(layerPose_, nextPose_, ls.fadeDuration > 0 ? std::clamp(ls.fadeElapsed / ls.fadeDuration, 0.0f, 1.0f) : 1.0f);
    }
    // At full weight the layer replaces the result, and swapping the buffers saves a copy. At
    // weight 0.5, a height of 0 below and 2 in the layer gives 1.
    if (ls.weight >= 1) pose_.swap(layerPose_);
    else Blend(pose_, layerPose_, ls.weight);
  }

  // Unchanged channels are not written, so a still animator does not dirty its nodes.
  for (size_t i = 0; i < bindings_.size(); ++i) {
    Object* node = bindings_[i].node.get();
    if (!node) continue;
    Transform& t = node->transform();
    const AnimatorController::Node& channels = bound_->nodes()[i];
    const Pose& p = pose_[i];
    // The controller's node says which channels it drives; the others are not written, so
    // different code may move them.
    if (channels.position && !Near(t.localPosition(), p.position)) t.SetLocalPosition(p.position);
    if (channels.rotation && !Near(t.localRotation(), p.rotation)) t.SetLocalRotation(p.rotation);
    if (channels.scale && !Near(t.localScale(), p.scale)) t.SetLocalScale(p.scale);
  }
}

void Animator::FireEvents() {
  const Ref<Animator> self(this);
  Object& target = object();
  // Both references are needed: an event may remove just this component or the whole object, and
  // `target` is a plain reference that would dangle.
  const Ref<Object> targetAlive(&target);
  for (size_t e = 0; e < events_.size(); ++e) {
    const AnimationClip::Event& ev = events_[e].clip->events()[events_[e].event];
    bool received = false;
    // By index with a fresh size each time, since a receiver may add components. Each component
    // that has the operation is called, not just the first.
    for (size_t c = 0; c < target.components().size(); ++c) {
      Component* component = target.components()[c].get();
      if (!component || !component->IsAlive()) continue;
      const TypeInfo& type = component->type();
      const OperationInfo* op = type.FindOperation(ev.function);
      if (!op) continue;
      received = true;
      try {
        // An exception is logged and the remaining receivers still get the event.
        op->call(type.self(component), ev.argument);
      } catch (const std::exception& ex) {
        Log::Error("animation event \"", ev.function, "\" on \"", target.Path(), "\" threw: ", ex.what());
      }
      // Checked after each call, before events_ or the component list is read again.
      if (!self || !targetAlive) return;
    }
    // Goes through the once-only report, so a looping clip does not fill the log on every pass.
    if (!received) ReportMissing(ev.function, "receiver for animation event");
  }
}

}  // namespace engine
