#pragma once
// Keeps a windowed loop's frames at least a given interval apart by sleeping out the rest of
// each one: still screens drawn at a battery-friendly rate, and no frame faster than the
// display where vsync does not hold the swap back (some drivers, virtual displays).
// The clock and the sleep are handed in, so the pacing can be followed without waiting.
#include <chrono>
#include <functional>

namespace engine {

class FramePacer {
public:
  using Clock = std::chrono::steady_clock;
  using Now = std::function<Clock::time_point()>;
  using SleepUntil = std::function<void(Clock::time_point)>;

  FramePacer();  // the steady clock and the thread's own sleep
  FramePacer(Now now, SleepUntil sleepUntil);

  // Called at the top of each frame: sleeps until `interval` seconds after the previous
  // frame began (not at all for the first frame or one that began late), then marks this
  // frame's start. A frame that overran is not made up for by hurrying the next ones.
  void BeginFrame(double interval);

private:
  Now now_;
  SleepUntil sleepUntil_;
  Clock::time_point last_{};
  bool started_ = false;
};

}  // namespace engine
