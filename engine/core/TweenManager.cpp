/*
 * Advances tweens on each Update: wait out the delay, capture the start value, apply eased
 * progress, and close loops until the last one finishes the tween. Kill and Finish only mark a
 * tween finished; Update erases the marked ones at its end. Tweens added by a callback during
 * Update wait in a second list and first advance in the next Update.
 */
#include "engine/core/Tween.h"

#include "engine/core/Clock.h"

#include <algorithm>

namespace engine {

Tween& TweenManager::Add(Handle target, float duration, std::unique_ptr<Tween::Track> track) {
  auto t = std::make_unique<Tween>();
  t->id_ = nextId_++;
  t->target_ = target;
  t->duration_ = std::max(duration, 0.0f);
  t->track_ = std::move(track);
  // Refers to the heap object, so it stays valid when the list grows or the tween moves between
  // lists.
  Tween& ref = *t;
  (updating_ ? incoming_ : tweens_).push_back(std::move(t));
  return ref;
}

void TweenManager::Finish(Tween& t, bool runCallback) {
  if (t.finished_) return;
  // Set before the callback, so a callback that kills the same target doesn't finish this tween
  // again.
  t.finished_ = true;
  if (runCallback && t.onComplete_) {
    auto callback = std::move(t.onComplete_);
    callback();
  }
}

int TweenManager::Kill(Handle target, bool complete) {
  int n = 0;
  for (auto* list : {&tweens_, &incoming_}) {
    // Goes by index because a completion callback may add tweens and reallocate the list.
    for (size_t i = 0; i < list->size(); ++i) {
      Tween& t = *(*list)[i];
      if (t.finished_ || t.target_ != target) continue;
      ++n;
      if (complete && HandleTable::Resolve(target)) {
        if (!t.started_) { t.track_->Capture(); t.started_ = true; }
        t.track_->Apply(Evaluate(t.ease_, 1.0f));
        Finish(t, true);
      } else {
        t.finished_ = true;
      }
    }
  }
  return n;
}

bool TweenManager::Kill(Tween::Id id, bool complete) {
  for (auto* list : {&tweens_, &incoming_})
    for (auto& t : *list)
      if (t->id_ == id && !t->finished_) {
        if (complete && HandleTable::Resolve(t->target_)) {
          if (!t->started_) { t->track_->Capture(); t->started_ = true; }
          t->track_->Apply(Evaluate(t->ease_, 1.0f));
          Finish(*t, true);
        } else {
          t->finished_ = true;
        }
        // Returning at once keeps the range loop off iterators the callback may have invalidated.
        return true;
      }
  return false;
}

bool TweenManager::IsTweening(Handle target) const {
  for (auto* list : {&tweens_, &incoming_})
    for (auto& t : *list)
      if (!t->finished_ && t->target_ == target) return true;
  return false;
}

void TweenManager::Update() {
  updating_ = true;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    Tween& t = *tweens_[i];
    if (t.finished_) continue;
    if (!HandleTable::Resolve(t.target_)) { t.finished_ = true; continue; }
    const float dt = t.realTime_ ? clock_.unscaledDeltaTime() : clock_.deltaTime();
    if (t.delay_ > 0) {
      t.delay_ -= dt;
      if (t.delay_ > 0) continue;
      // A delay of 0.1 with a step of 0.25 leaves -0.15, so the tween starts with 0.15 elapsed.
      t.elapsed_ = -t.delay_;  // carry what is left of this frame into the tween
      t.delay_ = 0;
    } else {
      t.elapsed_ += dt;
    }
    // Captured after the delay, so changes made to the value while waiting count towards the
    // start.
    if (!t.started_) { t.track_->Capture(); t.started_ = true; }
    // A loop ends when its duration is reached; several short loops may end in one frame.
    while (!t.finished_) {
      const bool reversed = t.loopType_ == LoopType::Yoyo && (t.loopsDone_ % 2 == 1);
      if (t.duration_ > 0 && t.elapsed_ < t.duration_) {
        const float p = t.elapsed_ / t.duration_;
        t.track_->Apply(Evaluate(t.ease_, reversed ? 1 - p : p));
        break;
      }
      t.track_->Apply(Evaluate(t.ease_, reversed ? 0.0f : 1.0f));
      ++t.loopsDone_;
      if (t.loops_ >= 0 && t.loopsDone_ >= std::max(t.loops_, 1)) { Finish(t, true); break; }
      // With duration 0.5 and 1.2 elapsed, two loops close here and a third goes on at 0.2,
      // progress 0.4.
      t.elapsed_ = t.duration_ > 0 ? t.elapsed_ - t.duration_ : 0;
      if (t.loopType_ == LoopType::Incremental) t.track_->Advance();
      if (t.duration_ <= 0) break;  // a zero-length loop repeats once per frame
    }
  }
  updating_ = false;
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->finished_; });
  for (auto& t : incoming_) tweens_.push_back(std::move(t));
  incoming_.clear();
}

size_t TweenManager::activeCount() const {
  size_t n = 0;
  for (auto* list : {&tweens_, &incoming_})
    for (auto& t : *list) n += t->finished_ ? 0 : 1;
  return n;
}

void TweenManager::Clear() {
  tweens_.clear();
  incoming_.clear();
}

}  // namespace engine
