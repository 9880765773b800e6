#pragma once
// Switches the main scene's lighting between day and night (the level selection's night
// option).
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "game/core/QVBehaviour.h"

namespace engine {
class Light;
class SkyMaterial;
}  // namespace engine

namespace game {

class DayNightManager : public QVBehaviour {
  HS_COMPONENT(DayNightManager)
public:
  static constexpr float kNightAmbientIntensity = 0.4f;

  engine::ResourceRef<engine::SkyMaterial> nightSkybox;
  engine::Color nightColor{0.25f, 0.3f, 0.5f, 1};
  engine::ResourceRef<engine::SkyMaterial> daySkybox;
  engine::Ref<engine::Light> sourceLight;

  // Night sky, ambient light from the sky at 0.4, the main light in the night colour.
  void SetNight();
  // Day sky, ambient from the scene's three colours (intensity left as it is), the
  // seeker's torch off, the main light white.
  void SetDay();
  // A map's own night sky and light colour. While night is on they take effect at once: a
  // map chosen for the night loads after the switch was thrown.
  void SetNightLighting(const engine::ResourceRef<engine::SkyMaterial>& sky, const engine::Color& color);
  bool night() const { return night_; }

  static void Reflect(engine::Reflector<DayNightManager>& r);

private:
  bool night_ = false;
};

}  // namespace game
