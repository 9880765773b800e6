#pragma once
// A stable identifier of this install. The desktop platform reports no device identifier,
// so a random one is made on first use and kept in the preference store; it changes only
// when the store is wiped, as a reinstall would on a phone.
#include <string>

namespace game {

// 32 lowercase hex digits (128 random bits).
std::string DeviceKey();

}  // namespace game
