#include "engine/platform/FramePacer.h"

#include <thread>

namespace engine {

FramePacer::FramePacer()
    : FramePacer([] { return Clock::now(); }, [](Clock::time_point t) { std::this_thread::sleep_until(t); }) {}

FramePacer::FramePacer(Now now, SleepUntil sleepUntil) : now_(std::move(now)), sleepUntil_(std::move(sleepUntil)) {}

void FramePacer::BeginFrame(double interval) {
  Clock::time_point now = now_();
  if (started_ && interval > 0) {
    const auto due = last_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
    if (now < due) {
      sleepUntil_(due);
      now = now_();
    }
  }
  last_ = now;
  started_ = true;
}

}  // namespace engine
