/*
 * Exposes the glow settings by name and keeps enabled highlighters in a shared live list. One that
 * is disabled and enabled again moves to the end of it.
 */
#include "engine/render/OutlineHighlighter.h"

#include "engine/core/Reflect.h"
#include "engine/render/LiveList.h"

namespace engine {

HS_REGISTER_COMPONENT(OutlineHighlighter, 0)

void OutlineHighlighter::Reflect(Reflector<OutlineHighlighter>& r) {
  r.Field("fillOpacity", &OutlineHighlighter::fillOpacity);
  r.Field("blurIterations", &OutlineHighlighter::blurIterations);
  r.Field("blurMinSpread", &OutlineHighlighter::blurMinSpread);
  r.Field("blurSpread", &OutlineHighlighter::blurSpread);
  r.Field("blurIntensity", &OutlineHighlighter::blurIntensity);
}

const std::vector<OutlineHighlighter*>& OutlineHighlighter::AllHighlighters() {
  // This is the live list itself, not a copy, so enabling or disabling a highlighter while looping
  // over it can invalidate iterators.
  return render_internal::LiveList<OutlineHighlighter>();
}

void OutlineHighlighter::OnEnable() { render_internal::AddLive(this); }
void OutlineHighlighter::OnDisable() { render_internal::RemoveLive(this); }
OutlineHighlighter::~OutlineHighlighter() { render_internal::RemoveLive(this); }

}  // namespace engine
