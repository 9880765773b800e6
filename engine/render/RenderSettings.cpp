#include "engine/render/RenderSettings.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <optional>

namespace engine {
namespace {

std::optional<Color> ReadColor(const Json& v) {
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return std::nullopt;
  // Alpha starts at 1, so [0.2, 0.4, 0.6] reads as an opaque colour.
  Color c{0, 0, 0, 1};
  for (size_t i = 0; i < v.size(); ++i) {
    // One bad component rejects the whole colour, so a field is never half updated.
    if (!v[i].is_number()) return std::nullopt;
    c[static_cast<int>(i)] = v[i].get<float>();
  }
  return c;
}

// Names must match exactly, including case. `out` is written only on a match, which lets callers
// pass the live setting directly.
template <class E> bool ReadEnum(const Json& v, std::initializer_list<std::pair<const char*, E>> names, E& out) {
  if (!v.is_string()) return false;
  for (auto& [name, value] : names)
    if (v.get<std::string>() == name) { out = value; return true; }
  return false;
}

}  // namespace

RenderSettings& RenderSettings::Current() {
  static RenderSettings settings;
  return settings;
}

void RenderSettings::AmbientColors(Color& sky, Color& equator, Color& ground) const {
  const SkyMaterial* material = skybox.get();
  // ambientIntensity scales only this branch: 0.5 halves the sky material's colours but leaves the
  // Flat and Trilight ones as they are. Without a loaded sky, Skybox mode falls through to the
  // last branch.
  if (ambientMode == AmbientMode::Skybox && material) {
    sky = material->topColor * ambientIntensity;
    equator = material->horizonColor * ambientIntensity;
    ground = material->bottomColor * ambientIntensity;
  } else if (ambientMode == AmbientMode::Flat) {
    sky = equator = ground = ambientSkyColor;
  } else {
    // Trilight, and a sky-based ambient without a sky.
    sky = ambientSkyColor;
    equator = ambientEquatorColor;
    ground = ambientGroundColor;
  }
}

void RenderSettings::Apply(const Json& s, Resources& resources, std::vector<std::string>& errors) {
  if (!s.is_object()) return;
  auto color = [&](const char* key, Color& field) {
    if (!s.contains(key)) return;
    if (auto c = ReadColor(s[key])) field = *c;
    else errors.push_back(std::string(key) + ": expected a colour [r, g, b] or [r, g, b, a]");
  };
  auto number = [&](const char* key, float& field) {
    if (!s.contains(key)) return;
    if (s[key].is_number()) field = s[key].get<float>();
    else errors.push_back(std::string(key) + ": expected a number");
  };

  if (s.contains("ambientMode") &&
      !ReadEnum(s["ambientMode"], {{"Skybox", AmbientMode::Skybox}, {"Trilight", AmbientMode::Trilight}, {"Flat", AmbientMode::Flat}},
                ambientMode))
    errors.push_back("ambientMode: expected \"Skybox\", \"Trilight\" or \"Flat\"");
  color("ambientSkyColor", ambientSkyColor);
  color("ambientEquatorColor", ambientEquatorColor);
  color("ambientGroundColor", ambientGroundColor);
  number("ambientIntensity", ambientIntensity);
  if (s.contains("skybox")) {
    const Json& v = s["skybox"];
    if (v.is_null()) {
      skybox = nullptr;
    } else if (!v.is_string()) {
      errors.push_back("skybox: expected the resource path of a sky material");
    } else if (auto* sky = resources.Load<SkyMaterial>(v.get<std::string>())) {
      skybox = sky;
    } else {
      errors.push_back("skybox: no sky material at \"" + v.get<std::string>() + "\"");
    }
  }
  auto flag = [&](const char* key, bool& field) {
    if (!s.contains(key)) return;
    if (s[key].is_boolean()) field = s[key].get<bool>();
    else errors.push_back(std::string(key) + ": expected true or false");
  };
  // A number in [low, high]; anything else is listed and leaves the field.
  auto bounded = [&](const char* key, float& field, float low, float high) {
    if (!s.contains(key)) return;
    if (s[key].is_number() && s[key].get<float>() >= low && s[key].get<float>() <= high) field = s[key].get<float>();
    else errors.push_back(Log::Join(key, ": expected a number from ", low, " to ", high));
  };
  if (s.contains("fogMode") &&
      !ReadEnum(s["fogMode"], {{"Linear", FogMode::Linear}, {"Exponential", FogMode::Exponential},
                               {"ExponentialSquared", FogMode::ExponentialSquared}}, fogMode))
    errors.push_back("fogMode: expected \"Linear\", \"Exponential\" or \"ExponentialSquared\"");
  flag("fog", fog);
  color("fogColor", fogColor);
  number("fogDensity", fogDensity);
  number("fogStartDistance", fogStartDistance);
  number("fogEndDistance", fogEndDistance);
  flag("shadows", shadows);
  bounded("shadowDistance", shadowDistance, 1, 500);
  bounded("shadowStrength", shadowStrength, 0, 1);
  if (s.contains("firstPersonLayer")) {
    const Json& v = s["firstPersonLayer"];
    const int layer = v.is_string() ? Layers::FromName(v.get<std::string>()) : -1;
    if (layer >= 0) firstPersonLayer = layer;
    else errors.push_back("firstPersonLayer: expected the name of a layer of the project");
  }
  color("firstPersonAmbient", firstPersonAmbient);
  color("firstPersonLightColor", firstPersonLightColor);
  if (s.contains("firstPersonLightDirection")) {
    const std::optional<Color> d = ReadColor(s["firstPersonLightDirection"]);
    if (d && s["firstPersonLightDirection"].size() == 3 && glm::length(Vec3(*d)) > 1e-4f)
      firstPersonLightDirection = glm::normalize(Vec3(*d));
    else
      errors.push_back("firstPersonLightDirection: expected a direction [x, y, z]");
  }
}

}  // namespace engine
