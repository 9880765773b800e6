// The desktop's choice: SDL2 for the window, the haptics and the device, libcurl for HTTP,
// the routing table for reachability. SDL2 and libcurl run on phones too, so a phone port
// keeps what carries over and swaps the rest (the system's haptics, its reachability API).
#include "engine/platform/internal/Backends.h"

namespace engine::platform_internal {

std::unique_ptr<WindowBackend> OpenWindowBackend(const WindowBackend::Settings& settings, std::string& error) {
  return OpenSdlWindow(settings, error);
}
std::unique_ptr<HapticsBackend> MakeHapticsBackend() { return MakeSdlHaptics(); }
std::unique_ptr<HttpBackend> MakeHttpBackend() { return MakeCurlHttp(); }
std::unique_ptr<DeviceBackend> MakeDeviceBackend() { return MakeDesktopDevice(); }
std::unique_ptr<ReachabilityBackend> MakeReachabilityBackend() { return MakeRouteReachability(); }

}  // namespace engine::platform_internal
