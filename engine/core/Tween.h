#pragma once
// Tweens: a value moved from where it is to a target over a duration, with a delay, an ease
// (out-quadratic unless told otherwise), loops and a completion callback. Every tween has a
// target (an object or component); a tween whose target is destroyed ends without its
// callback. Tweens run on game time unless SetRealTime(true).
//
//   engine::tween::Move(transform, {0, 2, 0}, 0.5f).SetEase(Ease::OutBounce).OnComplete([] {...});
//
// The returned reference is for configuring the tween right away; keep its id() (or its
// target) to kill it later.
#include "engine/core/Ease.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Clock;
class Transform;

enum class LoopType { Restart, Yoyo, Incremental };

class Tween {
public:
  using Id = uint64_t;
  Tween& SetDelay(float seconds) { delay_ = seconds; return *this; }
  Tween& SetEase(Ease ease) { ease_ = ease; return *this; }
  // loops < 0: forever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart) { loops_ = loops; loopType_ = type; return *this; }
  Tween& OnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); return *this; }
  Tween& SetRealTime(bool realTime) { realTime_ = realTime; return *this; }
  Id id() const { return id_; }
  Handle target() const { return target_; }
  float duration() const { return duration_; }

  // The value-specific part: read the start value, apply progress, shift for incremental loops.
  struct Track {
    virtual ~Track() = default;
    virtual void Capture() = 0;
    virtual void Apply(float eased) = 0;
    virtual void Advance() = 0;  // incremental loop: the next loop starts where this one ended
  };

private:
  friend class TweenManager;
  Id id_ = 0;
  Handle target_;
  float duration_ = 0;
  float delay_ = 0;
  float elapsed_ = 0;
  Ease ease_ = Ease::OutQuad;
  int loops_ = 1;
  int loopsDone_ = 0;
  LoopType loopType_ = LoopType::Restart;
  bool realTime_ = false;
  bool started_ = false;
  bool finished_ = false;
  std::function<void()> onComplete_;
  std::unique_ptr<Track> track_;
};

class TweenManager {
public:
  explicit TweenManager(const Clock& clock) : clock_(clock) {}

  Tween& Add(Handle target, float duration, std::unique_ptr<Tween::Track> track);
  // Ends every tween of the target; with complete, each jumps to its end value and runs its
  // callback. Returns how many were ended.
  int Kill(Handle target, bool complete = false);
  bool Kill(Tween::Id id, bool complete = false);
  bool IsTweening(Handle target) const;
  void Update();
  size_t activeCount() const;
  void Clear();

private:
  void Finish(Tween& t, bool runCallback);
  const Clock& clock_;
  std::vector<std::unique_ptr<Tween>> tweens_;
  std::vector<std::unique_ptr<Tween>> incoming_;
  bool updating_ = false;
  Tween::Id nextId_ = 1;
};

// A track over any value with a getter and a setter (lerped with `mix`).
template <class V> class ValueTrack final : public Tween::Track {
public:
  ValueTrack(std::function<V()> get, std::function<void(const V&)> set, V to,
             std::function<V(const V&, const V&, float)> mix)
      : get_(std::move(get)), set_(std::move(set)), to_(to), mix_(std::move(mix)) {}
  void Capture() override { from_ = get_(); }
  void Apply(float eased) override { set_(mix_(from_, to_, eased)); }
  void Advance() override {
    const V step = to_ - from_;
    from_ = to_;
    to_ = to_ + step;
  }

private:
  std::function<V()> get_;
  std::function<void(const V&)> set_;
  V from_{}, to_;
  std::function<V(const V&, const V&, float)> mix_;
};

namespace tween {

// The engine's tween manager (of the running Engine).
TweenManager& Manager();

Tween& Float(Handle target, std::function<float()> get, std::function<void(float)> set, float to, float duration);
Tween& Color(Handle target, std::function<Vec4()> get, std::function<void(const Vec4&)> set, const Vec4& to, float duration);
// Alpha of a colour-valued property.
Tween& Alpha(Handle target, std::function<Vec4()> get, std::function<void(const Vec4&)> set, float to, float duration);

Tween& Move(Transform& t, const Vec3& world, float duration);
Tween& MoveLocal(Transform& t, const Vec3& local, float duration);
// Rotations take the shortest way to the target orientation, given in Euler degrees.
Tween& Rotate(Transform& t, const Vec3& worldEuler, float duration);
Tween& RotateLocal(Transform& t, const Vec3& localEuler, float duration);
Tween& RotateLocal(Transform& t, const Quat& local, float duration);
Tween& Scale(Transform& t, const Vec3& scale, float duration);

int Kill(Handle target, bool complete = false);

}  // namespace tween
}  // namespace engine
