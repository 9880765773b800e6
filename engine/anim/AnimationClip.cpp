/*
 * Reads animation clips from JSON and samples their curves. Parse is lenient: it collects a
 * message for each bad part, leaves that part out and keeps the rest, and it establishes what
 * playback relies on, namely keys and events sorted by time, events no later than the clip's end,
 * and no looping for clips too short to have a length. The Sample functions are static and work on
 * one channel's keys, using Segment to find the pair around a time. A loader registered at program
 * start connects Parse to the resource system.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Keys are [time, x, y, z]; a bad key is reported and dropped, the rest of the curve stays.
template <class Key, class Convert>
std::vector<Key> ReadKeys(const Json& list, const std::string& where, std::vector<std::string>& errors,
                          Convert convert) {
  std::vector<Key> keys;
  if (!list.is_array()) {
    errors.push_back(where + ": expected a list of [time, x, y, z] keys");
    return keys;
  }
  keys.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& k = list[i];
    // The size is tested before the elements are read, so the indexed reads below cannot run past
    // a short key.
    const bool numeric = k.is_array() && k.size() == 4 &&
                         std::all_of(k.begin(), k.end(), [](const Json& n) { return n.is_number(); });
    if (!numeric) {
      errors.push_back(where + " key " + std::to_string(i) + ": expected [time, x, y, z]");
      continue;
    }
    const float t = k[0].get<float>();
    const Vec3 v(k[1].get<float>(), k[2].get<float>(), k[3].get<float>());
    if (!std::isfinite(t) || t < 0 || !std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      errors.push_back(where + " key " + std::to_string(i) + ": time must be >= 0 and values finite");
      continue;
    }
    keys.push_back({t, convert(v)});
  }
  // The sort is stable so that keys with equal times keep their order in the file. That lets two
  // keys at one time form a jump: with A at 0, B at 0.5, C at 0.5 and D at 1, the value runs
  // towards B before 0.5 and is C from 0.5 on.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  return keys;
}

template <class Key> float LastTime(const std::vector<Key>& keys) { return keys.empty() ? 0.0f : keys.back().time; }

// Index of the last key at or before `time` (keys non-empty).
template <class Key> size_t Segment(const std::vector<Key>& keys, float time) {
  // upper_bound finds the first key later than `time`, and the one before it is wanted. For key
  // times 0, 0.5, 1 and time 0.7 it points at index 2, so the result is 1. A time before the first
  // key has no predecessor and gives 0, which the callers catch by comparing times.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  return it == keys.begin() ? 0 : size_t(it - keys.begin()) - 1;
}

}  // namespace

// Only a document that is not an object gives nullptr. A non-empty `errors` beside a returned clip
// therefore means that parts were dropped or corrected, not that loading failed.
std::unique_ptr<AnimationClip> AnimationClip::Parse(const Json& json, std::vector<std::string>& errors) {
  if (!json.is_object()) {
    errors.push_back("a clip must be a JSON object");
    return nullptr;
  }
  auto clip = std::make_unique<AnimationClip>();
  for (auto& [key, _] : json.items())
    if (key != "length" && key != "loop" && key != "curves" && key != "events")
      errors.push_back("unknown clip member \"" + key + "\"");

  // Curves
  float lastTime = 0;
  if (auto curves = json.find("curves"); curves != json.end()) {
    if (!curves->is_array()) errors.push_back("\"curves\" must be a list");
    else
      for (size_t i = 0; i < curves->size(); ++i) {
        const Json& c = (*curves)[i];
        const std::string where = "curve " + std::to_string(i);
        if (!c.is_object() || !c.contains("path") || !c["path"].is_string()) {
          errors.push_back(where + ": needs a \"path\" string");
          continue;
        }
        Curve curve;
        curve.path = c["path"].get<std::string>();
        const std::string at = where + " (\"" + curve.path + "\")";
        bool duplicate = false;
        // The first curve for a path wins. A later one is dropped whole rather than merged, so its
        // channels are lost even where the first curve has none.
        for (auto& other : clip->curves_) duplicate |= other.path == curve.path;
        if (duplicate) {
          errors.push_back(at + ": the path already has a curve");
          continue;
        }
        for (auto& [member, value] : c.items()) {
          if (member == "path") continue;
          if (member == "position") curve.position = ReadKeys<Vec3Key>(value, at + " position", errors, [](Vec3 v) { return v; });
          else if (member == "scale") curve.scale = ReadKeys<Vec3Key>(value, at + " scale", errors, [](Vec3 v) { return v; });
          else if (member == "rotation")
            curve.rotation = ReadKeys<QuatKey>(value, at + " rotation", errors, [](Vec3 v) { return math::FromEuler(v); });
          else errors.push_back(at + ": unknown member \"" + member + "\"");
        }
        // Taken from the keys that survived ReadKeys, so a rejected key cannot stretch the default
        // length. An empty channel counts as 0.
        lastTime = std::max({lastTime, LastTime(curve.position), LastTime(curve.rotation), LastTime(curve.scale)});
        clip->curves_.push_back(std::move(curve));
      }
  }

  // Events
  if (auto events = json.find("events"); events != json.end()) {
    if (!events->is_array()) errors.push_back("\"events\" must be a list");
    else
      for (size_t i = 0; i < events->size(); ++i) {
        const Json& e = (*events)[i];
        const std::string where = "event " + std::to_string(i);
        if (!e.is_object() || !e.contains("function") || !e["function"].is_string() ||
            e["function"].get<std::string>().empty()) {
          errors.push_back(where + ": needs a \"function\" name");
          continue;
        }
        if (!e.contains("time") || !e["time"].is_number() || e["time"].get<float>() < 0) {
          errors.push_back(where + ": needs a \"time\" >= 0");
          continue;
        }
        // An event without an argument carries a JSON null, so the receiver is handed a value
        // either way.
        Event ev{e["time"].get<float>(), e["function"].get<std::string>(), e.value("argument", Json(nullptr))};
        lastTime = std::max(lastTime, ev.time);
        clip->events_.push_back(std::move(ev));
      }
    std::stable_sort(clip->events_.begin(), clip->events_.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
  }

  // Length and looping
  clip->length_ = lastTime;
  if (auto length = json.find("length"); length != json.end()) {
    // Written as a negated >= so that a NaN would be refused too. After a bad length the last key
    // or event time stays in force.
    if (!length->is_number() || !(length->get<float>() >= 0)) errors.push_back("\"length\" must be a number >= 0");
    else clip->length_ = length->get<float>();
  }
  // Moving late events to the end keeps the list sorted, since those after the first late one are
  // late as well: with length 1, times 0.5, 1.2, 1.5 become 0.5, 1, 1. An explicit length may
  // still be shorter than the curves; keys past it are kept.
  for (auto& ev : clip->events_)
    if (ev.time > clip->length_) {
      errors.push_back("event \"" + ev.function + "\" lies after the clip's end; moved to the end");
      ev.time = clip->length_;
    }
  if (auto loop = json.find("loop"); loop != json.end()) {
    if (!loop->is_boolean()) errors.push_back("\"loop\" must be true or false");
    else clip->loop_ = loop->get<bool>();
  }
  // Clearing the loop flag here matters beyond this class: the animator divides by the length of a
  // looping clip and takes remainders with it, so a looping clip must have a length of at least
  // kMinLength.
  if (clip->length_ < kMinLength) {
    clip->length_ = 0;
    clip->loop_ = false;
  }
  return clip;
}

// The zero for an empty channel is only a filler. Callers have to test for an empty list first, as
// an empty scale channel would otherwise shrink its node to nothing.
Vec3 AnimationClip::Sample(const std::vector<Vec3Key>& keys, float time) {
  if (keys.empty()) return Vec3(0);
  const size_t i = Segment(keys, time);
  // Covers both ends: past the last key there is no partner to blend with, and before the first
  // key Segment still answers 0 although that key lies ahead.
  if (i + 1 >= keys.size() || time <= keys[i].time) return keys[i].value;
  const Vec3Key& a = keys[i];
  const Vec3Key& b = keys[i + 1];
  const float span = b.time - a.time;
  // Linear by the share of the span covered: from 0.5 at time 0 to 0.6 at time 0.5, time 0.25
  // gives 0.55. The test on the span guards the division against two keys at the same time.
  return span > 0 ? glm::mix(a.value, b.value, (time - a.time) / span) : b.value;
}

Quat AnimationClip::Sample(const std::vector<QuatKey>& keys, float time) {
  // The identity rotation, in the order w, x, y, z.
  if (keys.empty()) return Quat(1, 0, 0, 0);
  const size_t i = Segment(keys, time);
  if (i + 1 >= keys.size() || time <= keys[i].time) return keys[i].value;
  const QuatKey& a = keys[i];
  const QuatKey& b = keys[i + 1];
  const float span = b.time - a.time;
  // Normalized again because rounding in the slerp would otherwise leave a quaternion slightly off
  // unit length.
  return span > 0 ? glm::normalize(glm::slerp(a.value, b.value, (time - a.time) / span)) : b.value;
}

namespace {
// The constant exists for its initializer, which registers the loader during static
// initialization. Parse problems in a usable clip are logged one by one; when there is no clip,
// the first of them becomes the load error.
const bool kClipLoader = [] {
  Resources::RegisterLoader<AnimationClip>(
      {".clip.json"}, [](const Resources::LoadRequest& req, std::string& error) -> std::unique_ptr<Resource> {
        auto text = req.resources.ReadText(req.file, error);
        if (!text) return nullptr;
        auto json = ParseJson(*text, &error);
        if (!json) return nullptr;
        std::vector<std::string> problems;
        auto clip = AnimationClip::Parse(*json, problems);
        if (!clip) {
          error = problems.empty() ? "not a clip" : problems.front();
          return nullptr;
        }
        for (auto& p : problems) Log::Error("clip \"", req.path, "\": ", p);
        return clip;
      });
  return true;
}();
}  // namespace

}  // namespace engine
