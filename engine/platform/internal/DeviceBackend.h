#pragma once
// What engine::Device asks of the system: where the program lives, the user's languages,
// opening a web address, whether the network is reachable and what the device is.
#include "engine/platform/Device.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::platform_internal {

class DeviceBackend {
public:
  virtual ~DeviceBackend() = default;
  // The folder the program was started from, with a trailing separator; "" when unknown.
  virtual std::string executableDirectory() = 0;
  // Locale names the user prefers, most wanted first ("fr_FR.UTF-8", "pt-BR"); may be empty.
  virtual std::vector<std::string> preferredLocales() = 0;
  // Hands an http or https address to the browser; false with the reason when it failed.
  virtual bool OpenURL(const std::string& address, std::string& error) = 0;

  // What reports about a session describe (Device.h says what each means).
  virtual std::string model() = 0;
  virtual std::string osVersion() = 0;
  virtual int memoryMegabytes() = 0;
  virtual int processorCount() = 0;
  virtual int processorFrequencyMhz() = 0;
  virtual std::string processorType() = 0;
  virtual std::string installerName() = 0;
  virtual std::string advertisingId() = 0;
};

// How the network is reached, read from the system without sending anything. It may be
// asked every frame; the face reads it at most once a second.
class ReachabilityBackend {
public:
  virtual ~ReachabilityBackend() = default;
  virtual Device::Reachability Read() = 0;
};

// SDL2 with the files a desktop's kernel keeps (/proc, /sys).
std::unique_ptr<DeviceBackend> MakeDesktopDevice();
// A route other than loopback in the kernel's routing table (Linux), else an interface
// that is up (other POSIX systems). A desktop has no carrier network.
std::unique_ptr<ReachabilityBackend> MakeRouteReachability();

}  // namespace engine::platform_internal
