#pragma once
// Log categories of the services layer that the configuration can switch on, as a flag set.
#include <cstdint>

namespace game {

enum class QVLogCategories : int32_t {
  None = 0,
  ResourceLoad = 1,  // resource loading of the layer
  Requests = 2,      // web requests
  MediationSdk = 4,  // verbose logging of the ad-mediation SDK
};

constexpr QVLogCategories operator|(QVLogCategories a, QVLogCategories b) {
  return static_cast<QVLogCategories>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr QVLogCategories operator&(QVLogCategories a, QVLogCategories b) {
  return static_cast<QVLogCategories>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr bool HasCategory(QVLogCategories set, QVLogCategories category) {
  return (set & category) != QVLogCategories::None;
}

}  // namespace game
