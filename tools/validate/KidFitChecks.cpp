// A kid fits each hiding spot of the maps: every kid model (Kids/...), posed as the spot's
// posture poses it (the posture's clip, sampled at each of its keys), has no part inside a
// collider of the map. A head through a desk top or a torso inside a piano is reported
// with the spot, the posture and what the kid would be inside.
#include "engine/anim/AnimationClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "tools/validate/Checks.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace tools {
namespace {

using engine::Json;
using engine::Mat4;
using engine::Quat;
using engine::Vec3;

constexpr const char* kPostureNames[] = {"standing", "crouching", "lying face down", "lying on its back"};
constexpr const char* kPostureClips[] = {"Anim/Kid/StandUp", "Anim/Kid/Crouch", "Anim/Kid/Lengthen",
                                         "Anim/Kid/LengthenBack"};
constexpr float kBoxInset = 0.45f;    // sample points kept inside a box mesh's faces
constexpr float kRoundInset = 0.35f;  // and well inside a sphere or capsule
constexpr float kMinPart = 0.05f;     // eyes and mouths are too small to matter
constexpr float kSpacing = 0.03f;     // between sample points inside a mesh
constexpr float kNear = 2.0f;         // colliders farther from a spot than this are skipped

const Json& Member(const Json& node, const char* key) {
  static const Json empty = Json::array();
  auto it = node.find(key);
  return it == node.end() ? empty : *it;
}

Vec3 ReadVec3(const Json& v, const Vec3& fallback) {
  if (!v.is_array() || v.size() < 3) return fallback;
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

Quat ReadQuat(const Json& v) {
  if (!v.is_array() || v.size() < 4) return Quat(1, 0, 0, 0);
  return Quat(v[3].get<float>(), v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
}

Mat4 Trs(const Vec3& p, const Quat& q, const Vec3& s) {
  return glm::translate(Mat4(1), p) * glm::mat4_cast(q) * glm::scale(Mat4(1), s);
}

const Json* FieldsOf(const Json& node, const char* type) {
  for (auto& c : Member(node, "components"))
    if (c.value("type", std::string()) == type) {
      auto f = c.find("fields");
      return f == c.end() ? nullptr : &*f;
    }
  return nullptr;
}

// --- The posed kids ----------------------------------------------------------------------

// Clip time sampling: a clip sets the channels it has keys for, the node keeps the rest.
struct Pose {
  const engine::AnimationClip* clip;
  float time;
};

void PosedPoints(const Json& node, const Mat4& parent, const std::string& path, const Pose& pose, std::vector<Vec3>& out) {
  Vec3 p = ReadVec3(Member(node, "position"), Vec3(0));
  Quat q = ReadQuat(Member(node, "rotation"));
  Vec3 s = ReadVec3(Member(node, "scale"), Vec3(1));
  for (const auto& curve : pose.clip->curves()) {
    if (curve.path != path) continue;
    if (!curve.position.empty()) p = engine::AnimationClip::Sample(curve.position, pose.time);
    if (!curve.rotation.empty()) q = engine::AnimationClip::Sample(curve.rotation, pose.time);
    if (!curve.scale.empty()) s = engine::AnimationClip::Sample(curve.scale, pose.time);
  }
  const Mat4 m = parent * Trs(p, q, s);
  if (const Json* mesh = FieldsOf(node, "MeshRenderer"); mesh && std::min({s.x, s.y, s.z}) >= kMinPart) {
    const float k = mesh->value("mesh", std::string("box")) == "box" ? kBoxInset : kRoundInset;
    // A few centimetres apart along each side, so a thin desk top cannot slip between them.
    int n[3];
    for (int i = 0; i < 3; ++i) n[i] = std::clamp(static_cast<int>(std::ceil(2 * k * s[i] / kSpacing)) + 1, 3, 16);
    for (int a = 0; a < n[0]; ++a)
      for (int b = 0; b < n[1]; ++b)
        for (int c = 0; c < n[2]; ++c) {
          const Vec3 f(float(a) / float(n[0] - 1), float(b) / float(n[1] - 1), float(c) / float(n[2] - 1));
          out.push_back(Vec3(m * engine::Vec4(-k + 2 * k * f, 1)));
        }
  }
  for (auto& child : Member(node, "children")) {
    const std::string name = child.value("name", std::string());
    PosedPoints(child, m, path.empty() ? name : path + "/" + name, pose, out);
  }
}

// Points inside every kid model's meshes in a posture, in the spot's frame, a centimetre apart.
std::vector<Vec3> PostureCloud(const std::vector<const LoadedTree*>& kids, const engine::AnimationClip& clip) {
  std::set<float> times;
  for (const auto& curve : clip.curves()) {
    for (auto& k : curve.position) times.insert(k.time);
    for (auto& k : curve.rotation) times.insert(k.time);
    for (auto& k : curve.scale) times.insert(k.time);
  }
  if (times.empty()) times.insert(0);
  std::vector<Vec3> points;
  for (const LoadedTree* kid : kids)
    for (auto& root : Member(kid->built, "children"))
      for (float t : times)
        for (auto& child : Member(root, "children"))  // clip paths start below the animated root
          PosedPoints(child, Mat4(1), child.value("name", std::string()), {&clip, t}, points);
  std::set<std::tuple<int, int, int>> seen;
  std::vector<Vec3> unique;
  for (const Vec3& v : points)
    if (seen.insert({int(std::lround(v.x * 100)), int(std::lround(v.y * 100)), int(std::lround(v.z * 100))}).second)
      unique.push_back(v);
  return unique;
}

// --- The map's solids --------------------------------------------------------------------

// A collider: its world box for a quick look, and its own space for the exact test.
struct Solid {
  Vec3 lo, hi;
  Mat4 toLocal;
  Vec3 centre, half;
  std::string path;
};

struct SpotAt {
  Mat4 frame;  // the spot's position and turn, no scale
  int hide;
  std::string path;
};

void Collect(const Json& node, const Mat4& parent, const std::string& path, std::vector<Solid>& solids,
             std::vector<SpotAt>& spots) {
  const Vec3 p = ReadVec3(Member(node, "position"), Vec3(0));
  const Quat q = ReadQuat(Member(node, "rotation"));
  const Mat4 m = parent * Trs(p, q, ReadVec3(Member(node, "scale"), Vec3(1)));
  for (auto& c : Member(node, "components")) {
    const std::string type = c.value("type", std::string());
    const Json& f = Member(c, "fields");
    if (!f.is_object() || f.value("isTrigger", false)) continue;
    Vec3 centre(0), half(0.5f);
    if (type == "BoxCollider") {
      centre = ReadVec3(Member(f, "center"), Vec3(0));
      half = ReadVec3(Member(f, "size"), Vec3(1)) * 0.5f;
    } else if (type == "SphereCollider") {
      centre = ReadVec3(Member(f, "center"), Vec3(0));
      half = Vec3(f.value("radius", 0.5f));
    } else if (type == "Spot") {
      const Mat4 world = parent * glm::translate(Mat4(1), p) * glm::mat4_cast(q);
      spots.push_back({world, f.value("hide", 0), path});
      continue;
    } else {
      continue;
    }
    Vec3 lo(1e9f), hi(-1e9f);
    for (float a : {-1.0f, 1.0f})
      for (float b : {-1.0f, 1.0f})
        for (float d : {-1.0f, 1.0f}) {
          const Vec3 w(m * engine::Vec4(centre + half * Vec3(a, b, d), 1));
          lo = glm::min(lo, w);
          hi = glm::max(hi, w);
        }
    solids.push_back({lo, hi, glm::inverse(m), centre, half, path});
  }
  for (auto& child : Member(node, "children"))
    Collect(child, m, path + "/" + child.value("name", std::string()), solids, spots);
}

const Solid* Inside(const std::vector<const Solid*>& near, const Vec3& v) {
  constexpr float kTouch = 1e-3f;
  for (const Solid* s : near) {
    if (v.x <= s->lo.x || v.x >= s->hi.x || v.y <= s->lo.y || v.y >= s->hi.y || v.z <= s->lo.z || v.z >= s->hi.z)
      continue;
    // In the collider's own units; a point just touching a face does not count.
    const Vec3 d = glm::abs(Vec3(s->toLocal * engine::Vec4(v, 1)) - s->centre);
    const Vec3 touch = kTouch * glm::abs(Vec3(s->toLocal * engine::Vec4(1, 1, 1, 0)));
    if (d.x < s->half.x - touch.x && d.y < s->half.y - touch.y && d.z < s->half.z - touch.z) return s;
  }
  return nullptr;
}

void CheckScene(const LoadedTree& scene, const std::vector<std::vector<Vec3>>& clouds, std::vector<Problem>& problems) {
  std::vector<Solid> solids;
  std::vector<SpotAt> spots;
  for (auto& root : Member(scene.built, "children"))
    Collect(root, Mat4(1), root.value("name", std::string()), solids, spots);
  for (const SpotAt& spot : spots) {
    if (spot.hide < 0 || spot.hide >= static_cast<int>(clouds.size()) || clouds[spot.hide].empty()) continue;
    const Vec3 at(spot.frame[3]);
    std::vector<const Solid*> near;
    for (const Solid& s : solids)
      if (s.lo.x < at.x + kNear && s.hi.x > at.x - kNear && s.lo.z < at.z + kNear && s.hi.z > at.z - kNear &&
          s.hi.y > at.y + 0.02f)  // the floor the kid lies on is not in the way
        near.push_back(&s);
    for (const Vec3& local : clouds[spot.hide]) {
      if (const Solid* s = Inside(near, Vec3(spot.frame * engine::Vec4(local, 1)))) {
        problems.push_back({scene.file, "spot \"" + spot.path + "\": a kid " + kPostureNames[spot.hide] +
                                            " there would be partly inside \"" + s->path + "\""});
        break;
      }
    }
  }
}

}  // namespace

void CheckKidsFitSpots(const Content& content, std::vector<Problem>& problems) {
  std::vector<const LoadedTree*> kids;
  for (const LoadedTree& t : content.templates)
    if (t.path.rfind("Kids/", 0) == 0 && !t.built.is_null()) kids.push_back(&t);
  if (kids.empty()) return;  // no kid models: nothing to fit
  engine::Resources& resources = engine::Engine::Get().resources();
  std::vector<std::vector<Vec3>> clouds;
  for (const char* path : kPostureClips) {
    const engine::AnimationClip* clip = resources.Load<engine::AnimationClip>(path);
    clouds.push_back(clip ? PostureCloud(kids, *clip) : std::vector<Vec3>{});
  }
  for (const LoadedTree& scene : content.scenes)
    if (scene.path.rfind("Maps/", 0) == 0 && !scene.built.is_null()) CheckScene(scene, clouds, problems);
}

}  // namespace tools
