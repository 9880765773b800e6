#include "game/level/DayNightManager.h"

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyMaterial.h"
#include "game/core/IPlayer.h"

namespace game {

void DayNightManager::Reflect(engine::Reflector<DayNightManager>& r) {
  QVBehaviour::Reflect(r);
  r.Field("nightSkybox", &DayNightManager::nightSkybox)
      .Field("nightColor", &DayNightManager::nightColor)
      .Field("daySkybox", &DayNightManager::daySkybox)
      .Field("sourceLight", &DayNightManager::sourceLight);
}

void DayNightManager::SetNight() {
  night_ = true;
  engine::RenderSettings& settings = engine::RenderSettings::Current();
  settings.skybox = nightSkybox.get();
  settings.ambientMode = engine::AmbientMode::Skybox;
  settings.ambientIntensity = kNightAmbientIntensity;
  if (sourceLight) sourceLight->color = nightColor;
}

void DayNightManager::SetDay() {
  night_ = false;
  engine::RenderSettings& settings = engine::RenderSettings::Current();
  settings.skybox = daySkybox.get();
  // The scene's own sky, equator and ground colours; the intensity is left as it is.
  settings.ambientMode = engine::AmbientMode::Trilight;
  if (IPlayer* p = PLAYER.As<IPlayer>()) p->HideTorch();
  if (sourceLight) sourceLight->color = engine::Color(1, 1, 1, 1);
}

void DayNightManager::SetNightLighting(const engine::ResourceRef<engine::SkyMaterial>& sky, const engine::Color& color) {
  // An empty sky keeps the one set before, while the colour is replaced in either case.
  if (sky) nightSkybox = sky;
  nightColor = color;
  // SetNight only assigns values, so running it again simply refreshes the lighting.
  if (night_) SetNight();
}

HS_REGISTER_COMPONENT(DayNightManager, 0)

}  // namespace game
