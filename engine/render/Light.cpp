/*
 * Exposes a light's fields by name for reflection and keeps enabled lights in a shared live list,
 * which AllLights returns.
 */
#include "engine/render/Light.h"

#include "engine/core/Reflect.h"
#include "engine/render/LiveList.h"

namespace engine {

HS_REGISTER_COMPONENT(Light, 0)

void Light::Reflect(Reflector<Light>& r) {
  r.Field("lightType", &Light::lightType);
  r.Field("color", &Light::color);
  r.Field("intensity", &Light::intensity);
  r.Field("range", &Light::range);
  r.Field("spotAngle", &Light::spotAngle);
}

const std::vector<Light*>& Light::AllLights() { return render_internal::LiveList<Light>(); }

void Light::OnEnable() { render_internal::AddLive(this); }
void Light::OnDisable() { render_internal::RemoveLive(this); }
// Also leaves the list on destruction, so no pointer to a dead light remains in it.
Light::~Light() { render_internal::RemoveLive(this); }

}  // namespace engine
