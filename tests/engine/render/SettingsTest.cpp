// Lighting settings from scene files and at run time; materials and textures from content.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkyMaterial.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The history is cleared after the renderer is added, so Logged finds what the test itself caused
// and not messages from starting up.
struct Content : ::testing::Test {
  Engine engine{{.contentDir = HS_TEST_DATA_DIR "/data"}};
  void SetUp() override {
    engine.AddSystem(std::make_unique<RenderSystem>(RenderSystem::Settings{}));
    Log::ClearHistory();
  }
  bool Logged(std::string_view text) const {
    for (auto& line : Log::History())
      if (line.text.find(text) != std::string::npos) return true;
    return false;
  }
};

// Compares red, green and blue within a small tolerance for rounding; alpha is left out.
void ExpectColor(const Color& actual, const Color& expected) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "channel " << i;
}

TEST_F(Content, ASceneSettingsBlockSetsLightingAndLeavesOtherKeysAlone) {
  ASSERT_TRUE(engine.LoadMainScene("Scenes/Lit"));
  const RenderSettings& s = RenderSettings::Current();
  EXPECT_EQ(s.ambientMode, AmbientMode::Skybox);
  ASSERT_TRUE(s.skybox);
  EXPECT_EQ(s.skybox->path(), "Skies/Night");
  EXPECT_TRUE(s.fog);
  EXPECT_EQ(s.fogMode, FogMode::Linear);
  EXPECT_FLOAT_EQ(s.fogEndDistance, 50);
  EXPECT_FALSE(s.shadows);
  EXPECT_FLOAT_EQ(s.shadowStrength, 0.5f);
  EXPECT_FLOAT_EQ(s.shadowDistance, 24) << "the project's default, which the scene leaves";
  EXPECT_EQ(s.firstPersonLayer, 12) << "the layer by its name in the project";
  EXPECT_NEAR(s.firstPersonLightDirection.y, -0.6f, 1e-5f) << "made a unit direction";
  EXPECT_NEAR(s.firstPersonLightDirection.z, 0.8f, 1e-5f);
  Color sky, equator, ground;
  s.AmbientColors(sky, equator, ground);
  ExpectColor(sky, Color(0, 0, 0.1f, 1));  // the sky's top colour times 0.5
  ExpectColor(equator, Color(0.05f, 0.05f, 0.15f, 1));
  EXPECT_FALSE(Logged("gravity")) << "keys of other rooms are not errors";

  // Back to three colours at run time: the intensity only scales a sky's colours.
  RenderSettings::Current().ambientMode = AmbientMode::Trilight;
  RenderSettings::Current().ambientSkyColor = {1, 1, 1, 1};
  s.AmbientColors(sky, equator, ground);
  ExpectColor(sky, Color(1, 1, 1, 1));
  EXPECT_FLOAT_EQ(s.ambientIntensity, 0.5f);
}

TEST_F(Content, BadSettingsAreLoggedAndKeepTheirPreviousValues) {
  ASSERT_TRUE(engine.LoadMainScene("Scenes/BadSettings"));
  const RenderSettings& s = RenderSettings::Current();
  EXPECT_EQ(s.ambientMode, AmbientMode::Trilight);
  EXPECT_FALSE(s.skybox);
  EXPECT_FLOAT_EQ(s.ambientIntensity, 0.7f) << "the good keys still apply";
  EXPECT_FLOAT_EQ(s.ambientSkyColor.r, RenderSettings{}.ambientSkyColor.r);
  EXPECT_TRUE(Logged("ambientMode"));
  EXPECT_TRUE(Logged("ambientSkyColor"));
  EXPECT_TRUE(Logged("Skies/Missing"));
  EXPECT_TRUE(s.shadows);
  EXPECT_FLOAT_EQ(s.shadowDistance, 24);
  EXPECT_FLOAT_EQ(s.shadowStrength, RenderSettings{}.shadowStrength);
  EXPECT_EQ(s.firstPersonLayer, -1);
  EXPECT_EQ(s.firstPersonLightDirection, RenderSettings{}.firstPersonLightDirection);
  for (const char* key : {"shadows", "shadowDistance", "shadowStrength", "firstPersonLayer", "firstPersonLightDirection"})
    EXPECT_TRUE(Logged(key)) << key;
}

TEST_F(Content, PngTexturesAndMaterialAssetsLoadByPath) {
  const Texture* t = engine.resources().Load<Texture>("Textures/Checker");
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->width(), 2);
  ASSERT_EQ(t->height(), 1);
  // Four bytes a pixel in the order red, green, blue, alpha: an opaque red pixel, then a blue one
  // at about half alpha, 2 * 1 * 4 = 8 bytes in all.
  const std::vector<uint8_t> expected{255, 0, 0, 255, 0, 0, 255, 127};
  EXPECT_EQ(t->pixels(), expected);

  EXPECT_EQ(engine.resources().Load<Texture>("Textures/Broken"), nullptr);
  EXPECT_TRUE(Logged("Textures/Broken"));

  const Material* blue = engine.resources().Load<Material>("Materials/Blue");
  ASSERT_NE(blue, nullptr);
  // The same pointer, not just an equal picture: loading a path again gives the texture already
  // loaded.
  EXPECT_EQ(blue->texture.get(), t);
  EXPECT_EQ(engine.resources().Load<Material>("Materials/Ghost")->stencilCompare(), StencilCompare::Always);

  // A renderer tints the material's colour; "_Color" is the renderer's own colour.
  auto& r = engine.CreateObject("Box")->AddComponent<MeshRenderer>();
  r.material = ResourceRef<Material>("Materials/Blue", const_cast<Material*>(blue));
  // The name "_Color" is routed to the renderer's colour field, which is why the list of overrides
  // is still empty at the end. The tint multiplies channel by channel: blue (0, 0, 1) times (1, 1,
  // 0.5) gives (0, 0, 0.5).
  r.SetColor("_Color", {1, 1, 0.5f, 1});
  ExpectColor(r.effectiveColor(), Color(0, 0, 0.5f, 1));
  EXPECT_EQ(r.effectiveTexture(), t);
  EXPECT_TRUE(r.overrides().empty());
}

// The comparison arrives as a float, so odd values are possible: 3.2 still counts as Equal, while
// 9, -1 and NaN give Disabled. Converting a NaN to an integer is undefined in C++, so it has to be
// caught before any such conversion.
TEST(StencilCompareValues, OutOfRangeValuesDisableTheComparison) {
  struct Case {
    float value;
    StencilCompare expected;
  };
  for (const Case& c : {Case{8, StencilCompare::Always}, Case{6, StencilCompare::NotEqual}, Case{3.2f, StencilCompare::Equal},
                        Case{0, StencilCompare::Disabled}, Case{9, StencilCompare::Disabled},
                        Case{-1, StencilCompare::Disabled}, Case{std::nanf(""), StencilCompare::Disabled}})
    EXPECT_EQ(ToStencilCompare(c.value), c.expected) << c.value;
}

}  // namespace

namespace {

// Runs on the game's content directory instead of the test data. The single Tick is needed because
// the statistics are filled by drawing a frame. The counts are tied to the scene, so adding a mesh
// in view or a light to it means changing them here.
TEST(DemoScene, LoadsWithoutErrorsAndShowsAllItsMeshesAndLights) {
  Engine engine{{.contentDir = HS_CONTENT_DIR}};
  auto& renderer = engine.AddSystem(std::make_unique<RenderSystem>(RenderSystem::Settings{}));
  Log::ClearHistory();
  ASSERT_TRUE(engine.LoadMainScene("Scenes/Demo"));
  engine.Tick(0.02f);
  for (auto& line : Log::History()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  EXPECT_EQ(renderer.stats().cameras, 1);
  EXPECT_EQ(renderer.stats().meshInstances, 6);
  EXPECT_EQ(renderer.stats().lights, 2);
  EXPECT_TRUE(RenderSettings::Current().skybox);
}

}  // namespace
