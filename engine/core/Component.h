#pragma once
// Base of every behaviour attached to an object. The engine calls the hooks:
//   Awake      once, when the object is first active in the hierarchy
//   OnEnable   each time the component becomes enabled and active
//   Start      once, before the first Update
//   FixedUpdate every fixed 0.02 s step of game time; Update, LateUpdate every frame
//   OnDisable, OnDestroy, OnApplicationQuit, OnApplicationPause, OnTriggerEnter/Exit
// Hooks of one frame run in the execution priority of the component's type (lower first),
// in creation order within a priority. Declare a type with HS_COMPONENT(Type) in the class
// and HS_REGISTER_COMPONENT(Type, priority) in its .cpp.
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>

namespace engine {

class Object;
class Transform;
class Engine;
struct TypeInfo;

class Component : public Handled {
public:
  Component() = default;
  ~Component() override;

  virtual const TypeInfo& type() const = 0;
  int priority() const;

  Object& object() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  // Runs `callback` once after `delay` seconds of game time (or real time), never inside this
  // call; dropped if this component dies or its object is deactivated first.
  uint64_t Invoke(float delay, std::function<void()> callback, bool realTime = false);
  uint64_t InvokeRepeating(float delay, float interval, std::function<void()> callback, bool realTime = false);
  void CancelInvoke(uint64_t id);
  void CancelInvokes();

  // Hooks
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationPause(bool paused) {}
  // `other` is the collider component of the other object.
  virtual void OnTriggerEnter(Component& other) {}
  virtual void OnTriggerExit(Component& other) {}

private:
  friend class Object;
  friend class Engine;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroying_ = false;
  uint8_t hooks_ = 0;  // the per-frame hooks the engine lists it for (HookBits), set as it wakes
  uint64_t sequence_ = 0;  // creation order, the tie-break within a priority
};

}  // namespace engine

#define HS_COMPONENT(Type)                                                   \
public:                                                                      \
  static const ::engine::TypeInfo& StaticType();                             \
  const ::engine::TypeInfo& type() const override { return StaticType(); }   \
                                                                             \
private:

#include "engine/core/Object.h"

template <class T> T* engine::Component::GetComponent() const { return object_->GetComponent<T>(); }
template <class T> T* engine::Component::GetComponentInChildren(bool includeInactive) const {
  return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* engine::Component::GetComponentInParent() const {
  return object_->GetComponentInParent<T>();
}
