#pragma once
// A map's own night: the sky and the main light's colour the day-night switch uses while
// this map is loaded. It hands them to the main scene's DayNightManager when the map starts.
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "game/core/QVBehaviour.h"

namespace engine {
class SkyMaterial;
}

namespace game {

class NightLighting : public QVBehaviour {
  HS_COMPONENT(NightLighting)
public:
  engine::ResourceRef<engine::SkyMaterial> nightSkybox;
  engine::Color nightColor{0.25f, 0.3f, 0.5f, 1};

  void Start() override;
  static void Reflect(engine::Reflector<NightLighting>& r);
};

}  // namespace game
