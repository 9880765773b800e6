#pragma once
// Code attached to animator states in the controller file:
//   "behaviours": [{"type": "ResetAnimationParam", "fields": {"paramName": "Hide", "resetValue": 0}}]
// Each animator gets its own instance per state. OnStateEnter runs when a transition into
// the state begins (or the state is played or restarted); OnStateExit when the state stops
// playing (at the end of the cross-fade out of it, or at once without one).
//
//   class ResetAnimationParam : public engine::StateMachineBehaviour {
//   public:
//     static void Reflect(engine::Reflector<ResetAnimationParam>& r) { r.Field("paramName", ...); }
//     void OnStateExit(engine::Animator& a, const engine::AnimatorStateInfo&) override { ... }
//   };
//   HS_REGISTER_STATE_BEHAVIOUR(ResetAnimationParam)   // in the .cpp, inside its namespace
#include "engine/core/Handle.h"
#include "engine/core/Reflect.h"
#include "engine/core/TypeInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator;
struct AnimatorState;

// What a behaviour learns about the state it belongs to.
struct AnimatorStateInfo {
  const AnimatorState* state = nullptr;  // null: no state (no controller, or no such layer)
  std::string_view name;
  int layer = -1;
  float normalizedTime = 0;  // 1 per pass of the clip; keeps counting while a loop repeats
  float length = 0;          // seconds of the clip
  bool loop = false;
  bool IsName(std::string_view n) const { return state && name == n; }
};

class StateMachineBehaviour : public Handled {
public:
  ~StateMachineBehaviour() override = default;
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) {}
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state) {}
  template <class R> static void Reflect(R&) {}
};

struct StateBehaviourType {
  TypeInfo info;  // name and content fields
  std::function<std::unique_ptr<StateMachineBehaviour>()> create;
};

class StateBehaviourRegistry {
public:
  template <class T> static const StateBehaviourType& Register(const char* name) {
    static_assert(std::is_base_of_v<StateMachineBehaviour, T>, "a state behaviour derives from StateMachineBehaviour");
    StateBehaviourType type;
    type.info.name = name;
    type.info.cppType = typeid(T);
    type.info.self = [](Handled* h) -> void* { return dynamic_cast<T*>(h); };
    type.create = [] { return std::make_unique<T>(); };
    Reflector<T> r(type.info);
    T::Reflect(r);
    return Add(std::move(type));
  }
  static const StateBehaviourType* Find(std::string_view name);
  // A new behaviour with its content fields read; unusable fields are reported in `errors`
  // and keep their defaults.
  static std::unique_ptr<StateMachineBehaviour> Create(const StateBehaviourType& type, const Json& fields,
                                                       ReadContext& ctx, std::vector<std::string>& errors,
                                                       std::string_view where);

private:
  static const StateBehaviourType& Add(StateBehaviourType type);
};

}  // namespace engine

#define HS_REGISTER_STATE_BEHAVIOUR(Type)                                                  \
  [[maybe_unused]] static const ::engine::StateBehaviourType& hs_state_behaviour_##Type = \
      ::engine::StateBehaviourRegistry::Register<Type>(#Type);
