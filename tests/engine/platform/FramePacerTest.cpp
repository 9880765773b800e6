#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Clock = engine::FramePacer::Clock;
using std::chrono::milliseconds;

// A clock that moves only when told to, or when the pacer sleeps.
struct FakeTime {
  Clock::time_point now{};
  std::vector<Clock::time_point> sleeps;
  engine::FramePacer Pacer() {
    return engine::FramePacer([this] { return now; },
                              [this](Clock::time_point until) {
                                sleeps.push_back(until);
                                now = until;
                              });
  }
};

TEST(FramePacer, SleepsOutTheRestOfTheIntervalAndNeverCatchesUpAfterALateFrame) {
  FakeTime t;
  engine::FramePacer pacer = t.Pacer();
  pacer.BeginFrame(1.0 / 30);  // the first frame starts at once
  EXPECT_TRUE(t.sleeps.empty());

  t.now += milliseconds(10);  // a cheap frame: the rest of the 1/30 s is slept
  pacer.BeginFrame(1.0 / 30);
  ASSERT_EQ(t.sleeps.size(), 1u);
  EXPECT_NEAR(std::chrono::duration<double>(t.sleeps[0] - Clock::time_point{}).count(), 1.0 / 30, 1e-6);

  const Clock::time_point second = t.now;
  t.now += milliseconds(50);  // a frame longer than the interval: the next one starts at once
  pacer.BeginFrame(1.0 / 30);
  EXPECT_EQ(t.sleeps.size(), 1u);
  t.now += milliseconds(1);  // and the one after waits a whole interval from the late start
  pacer.BeginFrame(1.0 / 30);
  ASSERT_EQ(t.sleeps.size(), 2u);
  EXPECT_EQ(t.sleeps[1] - (second + milliseconds(50)),
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 30)));

  t.now += milliseconds(1);  // no interval: unpaced
  pacer.BeginFrame(0);
  EXPECT_EQ(t.sleeps.size(), 2u);
}

}  // namespace
