/*
 * Forwards a component's requests through its object to the engine and its scheduler. Apart from
 * priority(), which asks the type, these calls read object_, which is null until the component
 * belongs to an object.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeInfo.h"

namespace engine {

Component::~Component() = default;

int Component::priority() const { return type().priority; }
Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine_; }

// Setting the value it already has does nothing, so hooks run on real changes only. The flag is
// stored first because OnEnabledChanged reads it.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  object_->engine_.OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

uint64_t Component::Invoke(float delay, std::function<void()> callback, bool realTime) {
  return engine().scheduler().Schedule(this, delay, std::move(callback), realTime);
}

uint64_t Component::InvokeRepeating(float delay, float interval, std::function<void()> callback, bool realTime) {
  return engine().scheduler().Schedule(this, delay, std::move(callback), realTime, interval);
}

void Component::CancelInvoke(uint64_t id) { engine().scheduler().Cancel(id); }
void Component::CancelInvokes() { engine().scheduler().CancelAll(this); }

}  // namespace engine
