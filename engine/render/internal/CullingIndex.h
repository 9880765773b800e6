#pragma once
// The enabled mesh renderers arranged for frustum culling, so that culling a frame grows
// with what is in view and what moves rather than with every mesh of the map. Renderers
// that have stayed still for a while (most of a map: walls, furniture) are "settled" into
// a bounding-volume tree of their world spheres, built now and then; a camera walks only
// its branches in view. The others ("moving": kids, hands, a door that swings) are tested
// one by one. Transforms tell the index when they move (TransformWatcher), so a settled
// renderer costs nothing in a frame in which it is out of view, and leaves the tree the
// moment it moves. A renderer whose mesh name changes while settled keeps its old sphere
// until it moves or is enabled again.
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {
class MeshRenderer;
}

namespace engine::render_internal {

struct Sphere {
  Vec3 centre{0, 0, 0};
  float radius = 0;
};

// The six planes of a view-projection matrix, facing inwards.
struct Frustum {
  std::array<Vec4, 6> planes;
  explicit Frustum(const Mat4& viewProjection);
  bool Sees(const Sphere& s) const {
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), s.centre) + p.w < -s.radius) return false;
    return true;
  }
};

// The renderer's bounding sphere in the world now; false when its mesh is unknown.
bool WorldSphereOf(MeshRenderer& renderer, Sphere& sphere);

class CullingIndex final : public TransformWatcher {
public:
  static CullingIndex& Get();

  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);
  // Once a frame before any camera culls: counts the still frames of moving renderers and
  // rebuilds the tree when renderers are ready to settle or many have left it.
  void Update();
  // Calls visit(renderer, worldSphere) for every renderer the volume may see: a Frustum, or
  // anything else that answers Sees(sphere) for the spheres of whole branches too.
  template <class Volume, class Visit> void Query(const Volume& volume, Visit&& visit) {
    QueryTree(volume, visit);
    QueryMoving(volume, visit);
  }
  // The two halves of Query: the settled renderers, then the moving ones.
  template <class Volume, class Visit> void QueryTree(const Volume& volume, Visit&& visit);
  template <class Volume, class Visit> void QueryMoving(const Volume& volume, Visit&& visit);
  // Changes whenever the set of settled renderers does (a rebuild, one leaving the tree):
  // while it stays, a query of the tree with the same volume visits the same renderers,
  // with the same spheres.
  uint64_t treeVersion() const { return treeVersion_; }

  void WorldPoseChanged(const Transform& transform, uint32_t cookie) override;

  size_t settledCount() const { return treeSlots_.size() - leftTree_; }
  size_t movingCount() const { return moving_.size(); }
  // The bottom of the lowest settled mesh (the map's floor): nothing still lies below it.
  // Minus infinity while nothing has settled.
  float settledBottom() const { return settledBottom_; }

  // Frames a renderer stays still before it settles, and the least frames between rebuilds.
  static constexpr uint32_t kSettleFrames = 30;
  static constexpr uint32_t kRebuildInterval = 60;

private:
  static constexpr uint32_t kNone = ~0u;
  struct Entry {
    MeshRenderer* renderer = nullptr;
    Sphere sphere;              // while in the tree
    uint32_t stillFrames = 0;
    uint32_t movingIndex = kNone;  // in moving_
    bool inTree = false;
    bool watched = false;  // false: another renderer on its object holds the watch; never settles
  };
  struct Node {
    Sphere bound;
    uint32_t first = 0, count = 0;  // a leaf: treeSlots_[first, first + count)
    uint32_t left = 0, right = 0;   // an inner node: its children
  };

  void AddMoving(uint32_t slot);
  void RemoveMoving(uint32_t slot);
  void Rebuild();
  uint32_t BuildNode(uint32_t first, uint32_t count);

  std::vector<Entry> entries_;
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> retired_;  // removed while in the tree: free once the tree is rebuilt
  std::vector<uint32_t> moving_;
  std::vector<uint32_t> treeSlots_;
  std::vector<Node> nodes_;
  size_t leftTree_ = 0;  // entries of treeSlots_ that moved or went since the last build
  uint32_t framesSinceRebuild_ = 0;
  float settledBottom_ = -std::numeric_limits<float>::infinity();
  uint64_t treeVersion_ = 0;
};

template <class Volume, class Visit> void CullingIndex::QueryTree(const Volume& frustum, Visit&& visit) {
  // From the root, without recursion.
  if (!nodes_.empty()) {
    std::array<uint32_t, 64> stack;
    size_t depth = 0;
    stack[depth++] = 0;
    while (depth > 0) {
      const Node& node = nodes_[stack[--depth]];
      if (!frustum.Sees(node.bound)) continue;
      if (node.count > 0) {
        for (uint32_t i = node.first; i < node.first + node.count; ++i) {
          const Entry& e = entries_[treeSlots_[i]];
          if (e.inTree && frustum.Sees(e.sphere)) visit(*e.renderer, e.sphere);
        }
      } else {
        stack[depth++] = node.left;
        stack[depth++] = node.right;
      }
    }
  }
}

template <class Volume, class Visit> void CullingIndex::QueryMoving(const Volume& frustum, Visit&& visit) {
  for (const uint32_t slot : moving_) {
    MeshRenderer& r = *entries_[slot].renderer;
    Sphere sphere;
    if (WorldSphereOf(r, sphere) && frustum.Sees(sphere)) visit(r, sphere);
  }
}

}  // namespace engine::render_internal
