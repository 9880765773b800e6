#pragma once
// A walkable grid of a flat map for the autoplay bot, read from the physics world: a cell is
// walkable when a body of the seeker's radius fits above it (nothing overlaps spheres of
// that radius from ankle to head height) and there is ground under it. Paths run through
// walkable cells, eight neighbours each, never cutting a blocked corner.
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Object;
}

namespace app {

struct NavCell {
  int x = 0;
  int z = 0;
  friend bool operator==(const NavCell&, const NavCell&) = default;
};

struct NavGridSettings {
  engine::Vec2 min{-10, -10};  // world x, z of the grid's corners
  engine::Vec2 max{10, 10};
  float cellSize = 0.25f;
  float floorY = 0;          // height of the floor the seeker walks on
  float agentRadius = 0.4f;  // kept clear around the seeker's axis
  float agentHeight = 1.8f;
  // Lower obstacles are stepped over (rugs, skirting).
  float stepHeight = 0.1f;
  // Layers that block walking (the seeker's own layer left out by the caller).
  uint32_t obstacleMask = engine::Physics::kAllLayers;
};

class NavGrid {
public:
  // Probes the physics world once per cell.
  static NavGrid Build(const NavGridSettings& settings);

  int width() const { return width_; }
  int depth() const { return depth_; }
  const NavGridSettings& settings() const { return settings_; }

  bool Contains(NavCell c) const { return c.x >= 0 && c.z >= 0 && c.x < width_ && c.z < depth_; }
  bool Walkable(NavCell c) const { return Contains(c) && walkable_[Index(c)] != 0; }
  // Marks a cell blocked (something the probes missed stopped the seeker there).
  void Block(NavCell c);
  size_t WalkableCount() const;

  // The cell under a world point; nullopt outside the grid.
  std::optional<NavCell> CellAt(const engine::Vec3& world) const;
  // The cell's centre at floor height.
  engine::Vec3 Center(NavCell c) const;

  // Shortest path from `from` (taken even when blocked: the seeker may stand close to a
  // wall) to the nearest walkable cell where `goal` holds, both ends included. The goal is
  // asked lazily, nearest cells first, and only within `maxCost` metres of walking.
  // Empty when no goal cell can be reached.
  std::vector<NavCell> FindPath(NavCell from, const std::function<bool(NavCell)>& goal,
                                float maxCost = 1e9f) const;
  std::vector<NavCell> FindPath(NavCell from, NavCell to) const;

  // True when every cell the straight segment crosses is walkable (the seeker can walk
  // it without turning).
  bool ClearLine(const engine::Vec3& a, const engine::Vec3& b) const;
  // Drops the waypoints a straight walk can skip; returns the world points to walk to,
  // the start cell left out.
  std::vector<engine::Vec3> Simplify(const engine::Vec3& start, const std::vector<NavCell>& path) const;

private:
  size_t Index(NavCell c) const { return static_cast<size_t>(c.z) * static_cast<size_t>(width_) + static_cast<size_t>(c.x); }

  NavGridSettings settings_;
  int width_ = 0;
  int depth_ = 0;
  std::vector<uint8_t> walkable_;
};

// Where a tap from `eye` towards `aim` lands: true when the first collider the ray meets
// within `reach` (on the layers of `mask`) belongs to `target` or lies below it.
bool TapReaches(const engine::Vec3& eye, const engine::Vec3& aim, float reach, uint32_t mask,
                const engine::Object& target);

}  // namespace app
