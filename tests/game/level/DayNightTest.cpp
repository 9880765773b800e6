// Day and night lighting of the main scene.
#include "LevelWorld.h"

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyMaterial.h"
#include "game/level/DayNightManager.h"

#include <gtest/gtest.h>

namespace leveltest {
namespace {

TEST(DayNight, NightDarkensAndDayRestoresTheLightButNotTheIntensity) {
  LevelWorld w;
  w.BuildMain();
  engine::RenderSettings& settings = engine::RenderSettings::Current();
  // The render settings are shared by the whole process, so whatever an earlier test left in them
  // is cleared first.
  settings.Reset();
  engine::Light& sun = w.e.CreateObject("Sun")->AddComponent<engine::Light>();
  game::DayNightManager& lighting = w.e.CreateObject("Lighting")->AddComponent<game::DayNightManager>();
  // Locals that the settings will point to once a sky is applied; the reset at the end lets go of
  // them before they leave scope.
  engine::SkyMaterial night, day;
  lighting.nightSkybox = engine::ResourceRef<engine::SkyMaterial>("Night", &night);
  lighting.daySkybox = engine::ResourceRef<engine::SkyMaterial>("Day", &day);
  lighting.nightColor = {0.2f, 0.2f, 0.5f, 1};
  lighting.sourceLight = &sun;

  // Night has to come first: it sets the intensity to 0.4, and day, which does not touch that
  // value, can then be seen to leave it there.
  lighting.SetNight();
  EXPECT_EQ(settings.skybox.get(), &night);
  EXPECT_EQ(settings.ambientMode, engine::AmbientMode::Skybox);
  EXPECT_FLOAT_EQ(settings.ambientIntensity, 0.4f);
  EXPECT_EQ(sun.color, lighting.nightColor);

  lighting.SetDay();
  EXPECT_EQ(settings.skybox.get(), &day);
  EXPECT_EQ(settings.ambientMode, engine::AmbientMode::Trilight);
  EXPECT_FLOAT_EQ(settings.ambientIntensity, 0.4f) << "the day keeps the night's intensity";
  EXPECT_EQ(sun.color, engine::Color(1, 1, 1, 1));
  settings.Reset();
}

TEST(DayNight, WorksWithoutALightOrSkies) {
  LevelWorld w;
  w.BuildMain();
  // No light and no skies are assigned. Both calls must pass over the missing references, and the
  // skybox ends up null.
  game::DayNightManager& lighting = w.e.CreateObject("Lighting")->AddComponent<game::DayNightManager>();
  lighting.SetNight();
  lighting.SetDay();
  EXPECT_EQ(engine::RenderSettings::Current().skybox.get(), nullptr);
  engine::RenderSettings::Current().Reset();
}

}  // namespace
}  // namespace leveltest
