/*
 * Gathers the kids of the loaded scenes into a list the caller owns, then picks the closest from
 * it; neither step keeps state of its own, so the caller decides how often to collect.
 */
#include "game/tools/NearestKid.h"

#include "engine/core/Engine.h"
#include "game/level/Kid.h"

#include <limits>

namespace game {

void CollectKids(std::vector<engine::Ref<Kid>>& out) {
  out.clear();
  engine::Engine* e = engine::Engine::TryGet();
  // The list is already emptied, so without an engine the caller gets no kids rather than stale
  // ones.
  if (!e) return;
  e->ForEachRoot([&out](engine::Object& root) {
    root.VisitDepthFirst(/*includeInactive=*/false, [&out](const engine::Object& o) {
      for (auto& c : o.components())
        if (auto* kid = dynamic_cast<Kid*>(c.get())) out.emplace_back(kid);
      return true;
    });
    return true;
  });
}

Kid* NearestKid(const std::vector<engine::Ref<Kid>>& kids, const engine::Vec3& from) {
  Kid* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (auto& ref : kids) {
    Kid* kid = ref.get();
    // A ref in a list collected earlier can be empty by now.
    if (!kid) continue;
    const float d = glm::distance(kid->transform().position(), from);
    if (d < bestDistance) {  // only a strictly nearer kid replaces the first
      bestDistance = d;
      best = kid;
    }
  }
  return best;
}

engine::Vec3 NormalizedOrZero(const engine::Vec3& v) {
  const float length = glm::length(v);
  return length > 0.00001f ? v / length : engine::Vec3(0);
}

}  // namespace game
