#include "app/autoplay/NavGrid.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <queue>

namespace app {

namespace {

// Ground must lie this close to the floor height for a cell to be walkable.
constexpr float kGroundTolerance = 0.3f;

struct Open {
  float cost;
  int index;
  bool operator>(const Open& o) const { return cost > o.cost; }
};

}  // namespace

NavGrid NavGrid::Build(const NavGridSettings& s) {
  assert(s.cellSize > 0 && "NavGrid: the cell size must be positive");
  assert(s.agentRadius > 0 && "NavGrid: the agent radius must be positive");
  NavGrid grid;
  grid.settings_ = s;
  grid.width_ = std::max(1, static_cast<int>(std::ceil((s.max.x - s.min.x) / s.cellSize)));
  grid.depth_ = std::max(1, static_cast<int>(std::ceil((s.max.y - s.min.y) / s.cellSize)));
  grid.walkable_.assign(static_cast<size_t>(grid.width_) * static_cast<size_t>(grid.depth_), 0);

  // Spheres stacked from just above the step height to the head, at most a radius apart.
  std::vector<float> heights;
  const float low = s.floorY + s.stepHeight + s.agentRadius;
  const float high = std::max(low, s.floorY + s.agentHeight - s.agentRadius);
  const int layers = std::max(1, static_cast<int>(std::ceil((high - low) / s.agentRadius)));
  for (int i = 0; i <= layers; ++i) heights.push_back(low + (high - low) * static_cast<float>(i) / static_cast<float>(layers));

  std::vector<engine::Ref<engine::Collider>> overlaps;
  for (int z = 0; z < grid.depth_; ++z) {
    for (int x = 0; x < grid.width_; ++x) {
      const engine::Vec3 centre = grid.Center({x, z});
      engine::RaycastHit ground;
      const engine::Vec3 above = centre + engine::Vec3(0, s.stepHeight + kGroundTolerance, 0);
      if (!engine::Physics::Raycast(above, {0, -1, 0}, s.stepHeight + 2 * kGroundTolerance, s.obstacleMask, ground,
                                    engine::QueryTriggers::Ignore))
        continue;
      bool clear = true;
      for (float h : heights) {
        if (engine::Physics::OverlapSphere({centre.x, h, centre.z}, s.agentRadius, s.obstacleMask, overlaps,
                                           engine::QueryTriggers::Ignore) > 0) {
          clear = false;
          break;
        }
      }
      grid.walkable_[grid.Index({x, z})] = clear ? 1 : 0;
    }
  }
  return grid;
}

void NavGrid::Block(NavCell c) {
  if (Contains(c)) walkable_[Index(c)] = 0;
}

size_t NavGrid::WalkableCount() const {
  return static_cast<size_t>(std::count(walkable_.begin(), walkable_.end(), uint8_t{1}));
}

std::optional<NavCell> NavGrid::CellAt(const engine::Vec3& world) const {
  const float fx = (world.x - settings_.min.x) / settings_.cellSize;
  const float fz = (world.z - settings_.min.y) / settings_.cellSize;
  if (!(fx >= 0 && fz >= 0)) return std::nullopt;  // also rejects NaN
  const NavCell c{static_cast<int>(fx), static_cast<int>(fz)};
  if (!Contains(c)) return std::nullopt;
  return c;
}

engine::Vec3 NavGrid::Center(NavCell c) const {
  return {settings_.min.x + (static_cast<float>(c.x) + 0.5f) * settings_.cellSize, settings_.floorY,
          settings_.min.y + (static_cast<float>(c.z) + 0.5f) * settings_.cellSize};
}

std::vector<NavCell> NavGrid::FindPath(NavCell from, const std::function<bool(NavCell)>& goal, float maxCost) const {
  std::vector<NavCell> path;
  if (!Contains(from)) return path;
  const size_t count = walkable_.size();
  std::vector<float> cost(count, INFINITY);
  std::vector<int> previous(count, -1);
  std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
  const int start = static_cast<int>(Index(from));
  cost[static_cast<size_t>(start)] = 0;
  open.push({0, start});

  static constexpr int kSteps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  int reached = -1;
  while (!open.empty()) {
    const Open top = open.top();
    open.pop();
    if (top.cost > cost[static_cast<size_t>(top.index)]) continue;  // a stale entry
    if (top.cost > maxCost) break;
    const NavCell c{top.index % width_, top.index / width_};
    if ((top.index != start || Walkable(c)) && goal(c)) {
      reached = top.index;
      break;
    }
    for (const auto& step : kSteps) {
      const NavCell n{c.x + step[0], c.z + step[1]};
      if (!Walkable(n)) continue;
      const bool diagonal = step[0] != 0 && step[1] != 0;
      // A diagonal step needs both sides open, or the body would clip the corner.
      if (diagonal && (!Walkable({c.x + step[0], c.z}) || !Walkable({c.x, c.z + step[1]}))) continue;
      const float next = top.cost + settings_.cellSize * (diagonal ? 1.41421356f : 1.0f);
      const size_t ni = Index(n);
      if (next < cost[ni]) {
        cost[ni] = next;
        previous[ni] = top.index;
        open.push({next, static_cast<int>(ni)});
      }
    }
  }
  if (reached < 0) return path;
  for (int i = reached; i >= 0; i = previous[static_cast<size_t>(i)]) path.push_back({i % width_, i / width_});
  std::reverse(path.begin(), path.end());
  return path;
}

std::vector<NavCell> NavGrid::FindPath(NavCell from, NavCell to) const {
  return FindPath(from, [to](NavCell c) { return c == to; });
}

bool NavGrid::ClearLine(const engine::Vec3& a, const engine::Vec3& b) const {
  const engine::Vec2 from(a.x, a.z), to(b.x, b.z);
  const float length = glm::length(to - from);
  const int samples = std::max(1, static_cast<int>(std::ceil(length / (settings_.cellSize * 0.25f))));
  for (int i = 0; i <= samples; ++i) {
    const engine::Vec2 p = glm::mix(from, to, static_cast<float>(i) / static_cast<float>(samples));
    const auto cell = CellAt({p.x, settings_.floorY, p.y});
    // The seeker's own cell may be blocked (it stands near a wall): only the first sample.
    if (!cell || (!Walkable(*cell) && i > 0)) return false;
  }
  return true;
}

std::vector<engine::Vec3> NavGrid::Simplify(const engine::Vec3& start, const std::vector<NavCell>& path) const {
  std::vector<engine::Vec3> points;
  engine::Vec3 at = start;
  size_t next = 1;  // path[0] is the start cell
  while (next < path.size()) {
    // The farthest cell still reachable in a straight line; at least the next one.
    size_t far = next;
    for (size_t i = path.size() - 1; i > next; --i) {
      if (ClearLine(at, Center(path[i]))) {
        far = i;
        break;
      }
    }
    at = Center(path[far]);
    points.push_back(at);
    next = far + 1;
  }
  return points;
}

bool TapReaches(const engine::Vec3& eye, const engine::Vec3& aim, float reach, uint32_t mask,
                const engine::Object& target) {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(eye, aim - eye, reach, mask, hit)) return false;
  for (const engine::Object* o = hit.object.get(); o; o = o->parent())
    if (o == &target) return true;
  return false;
}

}  // namespace app
