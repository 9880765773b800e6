#include "engine/render/internal/CullingIndex.h"

#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace engine::render_internal {

namespace {

constexpr uint32_t kLeafSize = 8;

// Each primitive's bounding sphere in its own space, worked out once rather than per mesh
// and frame.
const std::array<Sphere, kPrimitiveMeshCount>& PrimitiveSpheres() {
  static const auto spheres = [] {
    std::array<Sphere, kPrimitiveMeshCount> out{};
    for (int i = 0; i < kPrimitiveMeshCount; ++i) {
      const MeshData& data = GetPrimitiveMesh(static_cast<PrimitiveMesh>(i));
      out[static_cast<size_t>(i)] = {(data.boundsMin + data.boundsMax) * 0.5f,
                                     glm::length(data.boundsMax - data.boundsMin) * 0.5f};
    }
    return out;
  }();
  return spheres;
}

// The longest of the matrix's axes: one root of the largest square.
float LargestAxis(const Mat4& m) {
  const Vec3 x(m[0]), y(m[1]), z(m[2]);
  return std::sqrt(std::max({glm::dot(x, x), glm::dot(y, y), glm::dot(z, z)}));
}

// A sphere about the centre of the box that holds every sphere of the range.
Sphere Enclose(const Vec3& boxMin, const Vec3& boxMax, const std::vector<uint32_t>& slots, uint32_t first,
               uint32_t count, const auto& entries) {
  Sphere s{(boxMin + boxMax) * 0.5f, 0};
  for (uint32_t i = first; i < first + count; ++i) {
    const Sphere& e = entries[slots[i]].sphere;
    s.radius = std::max(s.radius, glm::length(e.centre - s.centre) + e.radius);
  }
  return s;
}

// The lowest point of the renderer's mesh in the world: primitives are centred in the unit
// cube, so its box reaches half of each axis's height below the centre. Tighter than the
// sphere, which for a wide floor reaches far below it.
float BottomOf(MeshRenderer& r) {
  const Mat4& m = r.object().transform().worldMatrix();
  return m[3].y - 0.5f * (std::abs(m[0].y) + std::abs(m[1].y) + std::abs(m[2].y));
}

}  // namespace

Frustum::Frustum(const Mat4& m) {
  const Vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]}, r1{m[0][1], m[1][1], m[2][1], m[3][1]},
      r2{m[0][2], m[1][2], m[2][2], m[3][2]}, r3{m[0][3], m[1][3], m[2][3], m[3][3]};
  planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (Vec4& p : planes) p /= std::max(glm::length(Vec3(p)), 1e-9f);
}

bool WorldSphereOf(MeshRenderer& r, Sphere& sphere) {
  const auto mesh = r.primitive();
  if (!mesh) return false;
  const Sphere& local = PrimitiveSpheres()[static_cast<size_t>(*mesh)];
  const Mat4& model = r.object().transform().worldMatrix();
  sphere = {Vec3(model * Vec4(local.centre, 1)), local.radius * LargestAxis(model)};
  return true;
}

CullingIndex& CullingIndex::Get() {
  static CullingIndex index;
  return index;
}

void CullingIndex::Add(MeshRenderer& r) {
  if (r.cullSlot_ != kNone) return;
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
    // Room for every renderer to be moving, or in the tree, at once: neither a move nor a
    // rebuild allocates (a tree of leaves of 4 to 8 has fewer nodes than renderers).
    moving_.reserve(entries_.capacity());
    treeSlots_.reserve(entries_.capacity());
    nodes_.reserve(entries_.capacity());
  }
  r.cullSlot_ = slot;
  Entry& e = entries_[slot];
  e = Entry{};
  e.renderer = &r;
  Transform& t = r.object().transform();
  if (!t.watcher()) {
    t.Watch(this, slot);
    e.watched = true;
  }
  AddMoving(slot);
}

void CullingIndex::Remove(MeshRenderer& r) {
  const uint32_t slot = r.cullSlot_;
  if (slot == kNone) return;
  r.cullSlot_ = kNone;
  Entry& e = entries_[slot];
  if (e.watched) r.object().transform().Watch(nullptr, 0);
  e.renderer = nullptr;
  if (e.inTree) {
    e.inTree = false;
    ++leftTree_;
    ++treeVersion_;
    retired_.push_back(slot);  // the tree still lists the slot
    return;
  }
  RemoveMoving(slot);
  freeSlots_.push_back(slot);
}

void CullingIndex::WorldPoseChanged(const Transform&, uint32_t slot) {
  Entry& e = entries_[slot];
  e.stillFrames = 0;
  if (!e.inTree) return;
  e.inTree = false;
  ++leftTree_;
  ++treeVersion_;
  AddMoving(slot);
}

void CullingIndex::AddMoving(uint32_t slot) {
  entries_[slot].movingIndex = static_cast<uint32_t>(moving_.size());
  moving_.push_back(slot);
}

void CullingIndex::RemoveMoving(uint32_t slot) {
  Entry& e = entries_[slot];
  if (e.movingIndex == kNone) return;
  const uint32_t last = moving_.back();
  moving_[e.movingIndex] = last;
  entries_[last].movingIndex = e.movingIndex;
  moving_.pop_back();
  e.movingIndex = kNone;
}

void CullingIndex::Update() {
  ++framesSinceRebuild_;
  bool ready = false;
  for (const uint32_t slot : moving_) {
    Entry& e = entries_[slot];
    if (e.stillFrames < kSettleFrames) ++e.stillFrames;
    ready |= e.watched && e.stillFrames >= kSettleFrames;
  }
  // Settling a few renderers is worth a rebuild now and then, not every frame; many that
  // left the tree make its walk wasteful sooner.
  const bool stale = leftTree_ > 16 && leftTree_ * 4 > treeSlots_.size();
  if ((ready || stale) && framesSinceRebuild_ >= kRebuildInterval) Rebuild();
}

void CullingIndex::Rebuild() {
  framesSinceRebuild_ = 0;
  ++treeVersion_;
  // 1. The tree's renderers: those still in it and those that settled since.
  size_t kept = 0;
  for (const uint32_t slot : treeSlots_)
    if (entries_[slot].inTree) treeSlots_[kept++] = slot;
  treeSlots_.resize(kept);
  for (size_t i = moving_.size(); i-- > 0;) {
    const uint32_t slot = moving_[i];
    Entry& e = entries_[slot];
    if (!e.watched || e.stillFrames < kSettleFrames || !WorldSphereOf(*e.renderer, e.sphere)) continue;
    RemoveMoving(slot);
    e.inTree = true;
    treeSlots_.push_back(slot);
  }
  leftTree_ = 0;
  for (const uint32_t slot : retired_) freeSlots_.push_back(slot);
  retired_.clear();
  settledBottom_ = treeSlots_.empty() ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::max();
  for (const uint32_t slot : treeSlots_) settledBottom_ = std::min(settledBottom_, BottomOf(*entries_[slot].renderer));
  // 2. The nodes, split at the median of the longest axis.
  nodes_.clear();
  if (!treeSlots_.empty()) BuildNode(0, static_cast<uint32_t>(treeSlots_.size()));
}

uint32_t CullingIndex::BuildNode(uint32_t first, uint32_t count) {
  Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (uint32_t i = first; i < first + count; ++i) {
    const Sphere& s = entries_[treeSlots_[i]].sphere;
    lo = glm::min(lo, s.centre - Vec3(s.radius));
    hi = glm::max(hi, s.centre + Vec3(s.radius));
  }
  const uint32_t index = static_cast<uint32_t>(nodes_.size());
  nodes_.push_back({.bound = Enclose(lo, hi, treeSlots_, first, count, entries_)});
  if (count <= kLeafSize) {
    nodes_[index].first = first;
    nodes_[index].count = count;
    return index;
  }
  const Vec3 extent = hi - lo;
  const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : extent.y >= extent.z ? 1 : 2;
  const uint32_t half = count / 2;
  const auto begin = treeSlots_.begin() + first;
  std::nth_element(begin, begin + half, begin + count, [&](uint32_t a, uint32_t b) {
    return entries_[a].sphere.centre[axis] < entries_[b].sphere.centre[axis];
  });
  const uint32_t left = BuildNode(first, half);
  const uint32_t right = BuildNode(first + half, count - half);
  nodes_[index].left = left;
  nodes_[index].right = right;
  return index;
}

}  // namespace engine::render_internal
