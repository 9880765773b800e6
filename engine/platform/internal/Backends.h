#pragma once
// The backend that serves each face of the platform room on this platform, chosen in one
// place (Backends.cpp). A port to another system adds its backends in this folder and
// chooses them there; no caller of Window, Haptics, HttpClient or Device changes.
#include "engine/platform/internal/DeviceBackend.h"
#include "engine/platform/internal/HapticsBackend.h"
#include "engine/platform/internal/HttpBackend.h"
#include "engine/platform/internal/WindowBackend.h"

#include <memory>
#include <string>

namespace engine::platform_internal {

// nullptr with the reason when no window or context can be made.
std::unique_ptr<WindowBackend> OpenWindowBackend(const WindowBackend::Settings& settings, std::string& error);
std::unique_ptr<HapticsBackend> MakeHapticsBackend();
std::unique_ptr<HttpBackend> MakeHttpBackend();
std::unique_ptr<DeviceBackend> MakeDeviceBackend();
std::unique_ptr<ReachabilityBackend> MakeReachabilityBackend();

}  // namespace engine::platform_internal
