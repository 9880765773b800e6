/*
 * Hands each finger event to the registered recognizers and decides which gesture may run. The
 * touch methods and EndFrame go through ForEachLive, which defers erasing while callbacks are on
 * the stack. A recognizer's SetState calls back into MayBegin and Began from inside such a walk,
 * so state may change for recognizers the walk has yet to reach.
 */
#include "engine/input/GestureService.h"

#include <algorithm>

namespace engine {

GestureService::GestureService() { recognizers_.reserve(8); }
GestureService::~GestureService() = default;

void GestureService::Register(std::unique_ptr<GestureRecognizer> recognizer, const Handled* owner) {
  recognizer->service_ = this;
  if (owner) {
    recognizer->owner_ = owner->handle();
    recognizer->hasOwner_ = true;
  }
  recognizers_.push_back(std::move(recognizer));
}

// The mark goes first so that SetState refuses further reports. Outside a walk Compact destroys
// the recognizer at once, so the reference must not be used afterwards; inside one it lives until
// the outermost walk ends.
void GestureService::Remove(GestureRecognizer& recognizer) {
  recognizer.removed_ = true;
  recognizer.Reset();
  Compact();
}

size_t GestureService::count() const {
  return static_cast<size_t>(std::count_if(recognizers_.begin(), recognizers_.end(),
                                           [this](const auto& r) { return Live(*r); }));
}

// hasOwner_ tells a recognizer that never had an owner from one whose owner's handle no longer
// resolves.
bool GestureService::Live(const GestureRecognizer& r) const {
  return !r.removed_ && (!r.hasOwner_ || HandleTable::Resolve(r.owner_));
}

bool GestureService::MayBegin(const GestureRecognizer& r) const {
  for (const auto& other : recognizers_) {
    if (other.get() == &r || !Live(*other)) continue;
    const bool running = other->state_ == GestureState::Began || other->state_ == GestureState::Executing;
    if (running && !r.CanRunWith(*other)) return false;
  }
  return true;
}

// Fails the recognizers still watching a finger: a pan that begins fails a tap on the same finger
// unless they may run together. The Reset drops that finger, so the tap ignores the rest of the
// touch.
void GestureService::Began(const GestureRecognizer& r) {
  // Index loop: a listener may add recognizers while the others are failed.
  const size_t n = recognizers_.size();
  for (size_t i = 0; i < n; ++i) {
    GestureRecognizer& other = *recognizers_[i];
    if (&other == &r || !Live(other) || !other.tracking_ || other.state_ != GestureState::Possible) continue;
    if (r.CanRunWith(other)) continue;
    other.state_ = GestureState::Failed;
    other.onStateUpdated.Invoke(other);
    other.Reset();
  }
}

void GestureService::PruneOwners() {
  for (auto& r : recognizers_)
    if (!r->removed_ && !Live(*r)) {
      r->removed_ = true;
      r->Reset();
    }
}

void GestureService::Compact() {
  // Erasing shifts indices and could destroy a recognizer whose listener is still running, so it
  // waits until no walk, nested ones included, is under way.
  if (dispatching_ == 0) std::erase_if(recognizers_, [](const auto& r) { return r->removed_; });
}

// Every touch event walks the live recognizers the same way: owners pruned first, the list
// held still while they run (a recognizer may be removed from its own listener), then
// compacted. Recognizers added during the walk first hear the next event.
template <class Fn> void GestureService::ForEachLive(Fn&& fn) {
  PruneOwners();
  ++dispatching_;
  const size_t n = recognizers_.size();
  for (size_t i = 0; i < n; ++i) {
    // The reference survives growth of the vector, because the recognizers live on the heap behind
    // unique_ptrs.
    GestureRecognizer& r = *recognizers_[i];
    if (Live(r)) fn(r);
  }
  --dispatching_;
  Compact();
}

void GestureService::TouchDown(int64_t finger, const Vec2& position, float time) {
  ForEachLive([&](GestureRecognizer& r) {
    if (r.tracking_) return;
    // Must precede the two assignments, as Reset clears tracking_ and finger_.
    r.Reset();
    r.tracking_ = true;
    r.finger_ = finger;
    r.OnTouchDown(position, time);
  });
}

void GestureService::TouchMoved(int64_t finger, const Vec2& position, float time) {
  ForEachLive([&](GestureRecognizer& r) {
    if (!r.tracking_ || r.finger_ != finger) return;
    // Set before the call so that a Reset inside it clears the flag again.
    r.moved_ = true;
    r.OnTouchMoved(position, time);
  });
}

void GestureService::TouchUp(int64_t finger, const Vec2& position, float time, bool cancelled) {
  ForEachLive([&](GestureRecognizer& r) {
    if (!r.tracking_ || r.finger_ != finger) return;
    r.OnTouchUp(position, time, cancelled);
    if (r.tracking_ && r.finger_ == finger) r.Reset();  // the finger is gone whatever the recognizer did
  });
}

void GestureService::EndFrame(float time) {
  ForEachLive([&](GestureRecognizer& r) {
    // Taken and cleared before OnFrame, so the flag covers just the touches since the last
    // EndFrame.
    const bool moved = r.moved_;
    r.moved_ = false;
    if (r.tracking_) r.OnFrame(time, moved);
  });
}

}  // namespace engine
