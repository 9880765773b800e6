#pragma once
// The scene's lighting and sky: how ambient light is made, the sky, and fog. Game code
// changes them at run time (day and night, x-ray darkness); a scene file sets them in its
// "settings" block when it loads:
//   "settings": {"ambientMode": "Trilight", "ambientSkyColor": [..], "ambientEquatorColor": [..],
//                "ambientGroundColor": [..], "ambientIntensity": 1, "skybox": "Skies/Day",
//                "fog": true, "fogMode": "Linear", "fogColor": [..], "fogDensity": 0.01,
//                "fogStartDistance": 10, "fogEndDistance": 60,
//                "shadows": true, "shadowDistance": 20, "shadowStrength": 0.7,
//                "firstPersonLayer": "FirstPerson", "firstPersonAmbient": [..],
//                "firstPersonLightColor": [..], "firstPersonLightDirection": [x, y, z]}
// The project's defaults come first, from the "render" block of ProjectSettings (same keys).
// Keys it does not know belong to other rooms and are left alone.
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SkyMaterial.h"

#include <string>
#include <vector>

namespace engine {

class Resources;

enum class AmbientMode { Skybox, Trilight, Flat };
enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
  // Trilight: sky colour from above, equator from the side, ground from below. Skybox: the
  // same three taken from the sky material, scaled by ambientIntensity. Flat: the sky
  // colour alone.
  AmbientMode ambientMode = AmbientMode::Trilight;
  Color ambientSkyColor{0.45f, 0.5f, 0.6f, 1};
  Color ambientEquatorColor{0.35f, 0.35f, 0.35f, 1};
  Color ambientGroundColor{0.2f, 0.18f, 0.16f, 1};
  float ambientIntensity = 1;
  // Null: cameras that clear to the sky use their background colour.
  Ref<SkyMaterial> skybox;

  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogDensity = 0.01f;
  float fogStartDistance = 0;
  float fogEndDistance = 300;

  // Samples per pixel of the frame's edges (4x smooths thin rails and casings); 0 or 1
  // draws without multisampling, for devices that cannot afford it. A device setting:
  // scenes do not set it, and the context may offer fewer.
  int msaaSamples = 4;

  // The main directional light (the strongest one) casts shadows on what the camera sees up
  // to `shadowDistance`; a shadow takes `shadowStrength` (0..1) of that light away, the
  // ambient and the other lights stay. A device too slow for them switches them off in the
  // render system's settings, whatever the scene says.
  bool shadows = true;
  float shadowDistance = 20;
  float shadowStrength = 0.7f;

  // What the player holds in front of the eyes is lit by a light of its own that turns with
  // the camera, so it looks the same in every room, in sun or in shade: meshes on
  // `firstPersonLayer` (-1: no such layer) take `firstPersonAmbient` from every side and one
  // light of `firstPersonLightColor` travelling along `firstPersonLightDirection` in the
  // camera's frame (x right, y up, z ahead). No lamp, shadow or fog of the scene reaches them.
  int firstPersonLayer = -1;
  Color firstPersonAmbient{0.5f, 0.5f, 0.5f, 1};
  Color firstPersonLightColor{0.5f, 0.5f, 0.5f, 1};
  Vec3 firstPersonLightDirection{0, -1, 0};

  // The settings in force. A new render system starts from the defaults.
  static RenderSettings& Current();
  void Reset() { *this = RenderSettings{}; }

  // The three ambient colours the shading uses now (ambient mode applied).
  void AmbientColors(Color& sky, Color& equator, Color& ground) const;

  // Reads the known keys of a scene's settings block; bad values are listed in `errors`
  // and leave the setting as it was.
  void Apply(const Json& settings, Resources& resources, std::vector<std::string>& errors);
};

}  // namespace engine
