#pragma once
// Owns the gesture recognizers and feeds them the fingers the UI did not take. By default
// only one gesture runs at a time: a gesture cannot begin while another runs, and one that
// begins makes the idle-but-watching others fail, unless the two are allowed to run
// together (AllowSimultaneousExecution...). Registered recognizers survive scene loads and
// unloads with their state.
//
//   auto& pan = gestures.Add<PanGestureRecognizer>(this);  // removed when `this` dies
//   pan.onStateUpdated.AddListener(this, [this](GestureRecognizer& g) { OnDrag(g); });
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/GestureRecognizer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class GestureService {
public:
  GestureService();
  ~GestureService();
  GestureService(const GestureService&) = delete;
  GestureService& operator=(const GestureService&) = delete;

  // A new registered recognizer. With an owner (a component, an object) it is removed once
  // the owner is destroyed.
  template <class T> T& Add(const Handled* owner = nullptr) {
    auto recognizer = std::make_unique<T>();
    T& ref = *recognizer;
    Register(std::move(recognizer), owner);
    return ref;
  }
  // Safe from inside a listener; the recognizer reports nothing more.
  void Remove(GestureRecognizer& recognizer);
  size_t count() const;

  // Fingers, in pixels (origin bottom-left), at real time `time` in seconds.
  void TouchDown(int64_t finger, const Vec2& position, float time);
  void TouchMoved(int64_t finger, const Vec2& position, float time);
  void TouchUp(int64_t finger, const Vec2& position, float time, bool cancelled);
  // After the frame's touches: time limits and resting fingers.
  void EndFrame(float time);

private:
  friend class GestureRecognizer;
  void Register(std::unique_ptr<GestureRecognizer> recognizer, const Handled* owner);
  bool Live(const GestureRecognizer& r) const;
  bool MayBegin(const GestureRecognizer& r) const;
  void Began(const GestureRecognizer& r);
  void PruneOwners();
  void Compact();
  template <class Fn> void ForEachLive(Fn&& fn);

  std::vector<std::unique_ptr<GestureRecognizer>> recognizers_;
  int dispatching_ = 0;
};

}  // namespace engine
