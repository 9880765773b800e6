#pragma once
// The kids present in the scene and the one nearest to a point: what the compass, the
// stick and the footprints steer by. Collecting keeps the list's storage, so a tool that
// looks every frame allocates nothing once its list has grown to the map's kids.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class Kid;

// Every kid on an active object of a loaded scene, depth first in root order (a kid just
// found and still shown included), into `out` (emptied first).
void CollectKids(std::vector<engine::Ref<Kid>>& out);
// The kid of `kids` nearest to `from` by straight 3D distance; the earlier one on a tie;
// nullptr when there is none.
Kid* NearestKid(const std::vector<engine::Ref<Kid>>& kids, const engine::Vec3& from);
// `v` divided by its length, or zero when that length is 0.00001 or less.
engine::Vec3 NormalizedOrZero(const engine::Vec3& v);

}  // namespace game
