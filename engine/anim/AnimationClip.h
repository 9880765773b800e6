#pragma once
// A clip: keyframed local position, rotation and scale of named nodes, plus events at clip
// times. Read from "<path>.clip.json":
//   {"length": 1.0, "loop": true,
//    "curves": [{"path": "ArmL",                      // relative to the animator's object
//                "position": [[0, 0, 0.5, 0], [0.5, 0, 0.6, 0]],   // [time, x, y, z]
//                "rotation": [[0, 0, 0, 0], [0.5, 30, 0, 0]],      // [time, Euler degrees]
//                "scale":    [[0, 1, 1, 1]]}],
//    "events": [{"time": 0.25, "function": "footStep", "argument": 1}]}
// "length" defaults to the last key or event time. Keys are interpolated linearly
// (rotations are slerped the short way); before the first key the first value holds and
// after the last key the last one. Clips are immutable once loaded and shared by animators.
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/Resource.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip final : public Resource {
public:
  struct Vec3Key {
    float time;
    Vec3 value;
  };
  struct QuatKey {
    float time;
    Quat value;
  };
  struct Curve {
    std::string path;
    std::vector<Vec3Key> position;  // empty: the clip leaves the channel alone
    std::vector<QuatKey> rotation;
    std::vector<Vec3Key> scale;
  };
  struct Event {
    float time;
    std::string function;  // operation called on the components of the animator's object
    Json argument;         // null when the event has none
  };

  // Clips shorter than this are still poses: they never loop and count as finished at once.
  static constexpr float kMinLength = 1e-4f;

  // Reads a clip; problems with single curves or events go to `errors` and the rest loads.
  // Returns nullptr (with a reason in `errors`) when the document is not a clip at all.
  static std::unique_ptr<AnimationClip> Parse(const Json& json, std::vector<std::string>& errors);

  float length() const { return length_; }
  bool loop() const { return loop_; }
  const std::vector<Curve>& curves() const { return curves_; }
  // Sorted by time.
  const std::vector<Event>& events() const { return events_; }

  // `time` in clip seconds, already wrapped or clamped by the caller.
  static Vec3 Sample(const std::vector<Vec3Key>& keys, float time);
  static Quat Sample(const std::vector<QuatKey>& keys, float time);

private:
  float length_ = 0;
  bool loop_ = false;
  std::vector<Curve> curves_;
  std::vector<Event> events_;
};

}  // namespace engine
