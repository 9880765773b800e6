/*
 * Exposes a marker's settings by name and lists it while it is enabled. ConstantOff does not take
 * it off that list, so readers of AllMarkers have to check `constant` themselves.
 */
#include "engine/render/OutlineMarker.h"

#include "engine/core/Reflect.h"
#include "engine/render/LiveList.h"

namespace engine {

HS_REGISTER_COMPONENT(OutlineMarker, 0)

void OutlineMarker::Reflect(Reflector<OutlineMarker>& r) {
  r.Field("constant", &OutlineMarker::constant);
  r.Field("overlay", &OutlineMarker::overlay);
  r.Field("color", &OutlineMarker::color);
}

const std::vector<OutlineMarker*>& OutlineMarker::AllMarkers() { return render_internal::LiveList<OutlineMarker>(); }

void OutlineMarker::OnEnable() { render_internal::AddLive(this); }
void OutlineMarker::OnDisable() { render_internal::RemoveLive(this); }
OutlineMarker::~OutlineMarker() { render_internal::RemoveLive(this); }

}  // namespace engine
