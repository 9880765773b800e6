/*
 * Hands one map's night sky and colour to the lighting manager reached through the game, once,
 * when the component starts; with no game or no manager the values are simply not applied.
 */
#include "game/level/NightLighting.h"

#include "engine/render/SkyMaterial.h"
#include "game/core/Game.h"
#include "game/level/DayNightManager.h"

namespace game {

void NightLighting::Reflect(engine::Reflector<NightLighting>& r) {
  QVBehaviour::Reflect(r);
  r.Field("nightSkybox", &NightLighting::nightSkybox).Field("nightColor", &NightLighting::nightColor);
}

void NightLighting::Start() {
  Game* g = game();
  DayNightManager* lighting = g ? g->dayNightManager.get() : nullptr;
  if (lighting) lighting->SetNightLighting(nightSkybox, nightColor);
}

HS_REGISTER_COMPONENT(NightLighting, 0)

}  // namespace game
