#pragma once
// Plays an animator controller on the object it sits on: keeps the parameter values, runs
// each layer's state machine, samples the clips onto the nodes the clips name (paths below
// this object) and calls clip events as named operations on this object's components
// (the operations their Reflect lists, e.g. r.Operation("footStep", &Character::FootStep)).
//
// The AnimationSystem advances every enabled animator after Update, on game time, so
// animation stands still at time scale 0. Nodes a controller animates are driven every
// frame: a channel the current states leave alone returns to the node's pose at bind time.
// Missing nodes are skipped (a warning at bind). Unknown parameter names are content
// mistakes: they are logged once per name and ignored.
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Resources.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;

class Animator final : public Component {
  HS_COMPONENT(Animator)
public:
  Animator();
  ~Animator() override;
  static void Reflect(Reflector<Animator>& r);

  const AnimatorController* controller() const { return controller_.get(); }
  // Rebinds at once.
  void SetController(ResourceRef<AnimatorController> controller);

  // Multiplies every layer's playback; 0 freezes (no time, no transitions, no events).
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  // --- Parameters ---------------------------------------------------------------------------
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  // Stays set until a transition that tests it fires (which consumes it) or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool GetTrigger(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // --- States -------------------------------------------------------------------------------
  // Switches the layer to the state at once (no cross-fade), from the start.
  void Play(std::string_view state, int layer = 0);
  // The state the layer is in; during a cross-fade, the one being left.
  AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
  // The state a cross-fade is heading to (no state when not in a cross-fade).
  AnimatorStateInfo GetNextStateInfo(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  // Clips playing on the layer: 1 normally, 2 during a cross-fade, 0 for empty states.
  int CurrentClipCount(int layer = 0) const;
  int layerCount() const { return int(layers_.size()); }
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // Re-attaches to the nodes below this object (after a model under it was swapped) and
  // restarts every layer from its default state with default parameter values. A node
  // keeps the rest pose of the first node bound at its path.
  void Rebind();
  // Paths of the controller that name no node at the last bind.
  const std::vector<std::string_view>& missingNodes() const { return missing_; }

  // One step of `dt` seconds of game time; the AnimationSystem calls it every frame.
  void Advance(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  friend class AnimationSystem;
  struct Playback {
    int state = -1;
    double elapsed = 0;  // seconds of clip time since the state began
  };
  struct LayerState {
    Playback current, next;  // next.state >= 0 only during a cross-fade
    float fadeElapsed = 0, fadeDuration = 0;
    float weight = 1;
  };
  struct Pose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
  };
  struct Binding {
    Ref<Object> node;
    Pose rest;
    bool hasRest = false;
  };
  struct PendingEvent {
    const AnimationClip* clip;
    size_t event;
  };

  static void AdvanceAll(float dt);
  static void Blend(std::vector<Pose>& into, const std::vector<Pose>& toward, float f);

  void Register();
  void Unregister();
  int Param(std::string_view name, ParameterType type) const;  // -1 (reported) when absent
  void Bind();
  void ResetParameters();
  // The functions below run state hooks, which may destroy this animator or restart it:
  // they return false when that happened, and the caller then stops at once.
  bool RestartLayers();
  bool Conditions(const AnimatorTransition& t) const;
  const AnimatorTransition* ChooseTransition(int layer) const;
  bool StartTransition(int layer, const AnimatorTransition& t);
  bool SwitchTo(int layer, int state);  // no cross-fade
  bool Enter(int layer, Playback p);
  bool Exit(int layer, Playback p);
  template <class Hook> bool RunHooks(int layer, const Playback& p, Hook hook);
  void AdvancePlayback(const AnimatorLayer& layer, Playback& p, double dt);
  void SampleInto(const AnimatorState& state, double elapsed, std::vector<Pose>& pose) const;
  void ApplyPose();
  void FireEvents();
  AnimatorStateInfo Info(int layer, const Playback& p) const;
  void ReportMissing(std::string_view name, const char* what) const;

  // Content fields
  ResourceRef<AnimatorController> controller_;
  float speed_ = 1;

  // Run time
  const AnimatorController* bound_ = nullptr;
  struct Value {
    bool b = false;
    int i = 0;
    float f = 0;
  };
  std::vector<Value> values_;
  std::vector<LayerState> layers_;
  std::vector<Binding> bindings_;
  std::vector<std::string_view> missing_;
  std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;  // by flat state
  std::vector<std::unique_ptr<StateMachineBehaviour>> retired_;  // replaced while a hook ran
  std::vector<Pose> pose_, layerPose_, nextPose_;
  std::vector<PendingEvent> events_;
  mutable std::vector<std::string> reported_;
  int hookDepth_ = 0;
  uint32_t epoch_ = 0;  // bumped by every restart or Play: hooks notice they were overtaken
  bool registered_ = false;
};

}  // namespace engine
