#include "game/services/hub/DeviceKey.h"

#include "game/services/hub/ScopedPreferences.h"

#include <random>

namespace game {

namespace {
constexpr const char* kDeviceKey = "QV_DEVICE_KEY";

std::string NewKey() {
  // Not the game's seeded generator: two installs started with the same seed must differ.
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string key;
  for (int word = 0; word < 4; ++word) {
    const uint32_t bits = device();
    for (int shift = 28; shift >= 0; shift -= 4) key.push_back(kHex[(bits >> shift) & 0xf]);
  }
  return key;
}
}  // namespace

std::string DeviceKey() {
  ScopedPreferences prefs("", 1);
  std::string key = prefs.GetString(kDeviceKey, "");
  if (key.empty()) {
    key = NewKey();
    prefs.SetString(kDeviceKey, key);
  }
  return key;
}

}  // namespace game
