// The device as a desktop tells it: SDL2 for the program's folder, the user's languages, the
// browser and the machine's size; uname, /proc and /sys (Linux) for the rest.
#include "engine/platform/internal/DeviceBackend.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

namespace engine::platform_internal {
namespace {

// The value of the first "name : value" line of /proc/cpuinfo with that name; "" when none.
std::string CpuInfo(std::string_view name) {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string key = line.substr(0, colon);
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
    if (key != name) continue;
    size_t start = colon + 1;
    while (start < line.size() && line[start] == ' ') ++start;
    return line.substr(start);
  }
  return "";
}

std::string FirstLine(const char* file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\n')) line.pop_back();
  return line;
}

class DesktopDevice final : public DeviceBackend {
public:
  std::string executableDirectory() override {
    char* base = SDL_GetBasePath();
    std::string dir = base ? base : "";
    SDL_free(base);
    return dir;
  }

  std::vector<std::string> preferredLocales() override {
    std::vector<std::string> locales;
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
      for (SDL_Locale* l = list; l->language; ++l) locales.emplace_back(l->language);
      SDL_free(list);
    }
    // Where SDL knows none, the environment's, in the order the C library reads them.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
      if (const char* value = std::getenv(var); value && *value) locales.emplace_back(value);
    return locales;
  }

  bool OpenURL(const std::string& address, std::string& error) override {
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
  }

  std::string model() override {
    std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (product.empty()) product = SDL_GetPlatform();
    return product;
  }

  std::string osVersion() override {
    utsname u{};
    if (uname(&u) != 0) return SDL_GetPlatform();
    return std::string(u.sysname) + " " + u.release;
  }

  int memoryMegabytes() override { return SDL_GetSystemRAM(); }
  int processorCount() override { return SDL_GetCPUCount(); }

  int processorFrequencyMhz() override {
    // The highest frequency the first core reaches, in kHz; else what it runs at now.
    const std::string maxKhz = FirstLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    if (const long khz = std::strtol(maxKhz.c_str(), nullptr, 10); khz > 0) return static_cast<int>(khz / 1000);
    const std::string mhz = CpuInfo("cpu MHz");
    return static_cast<int>(std::lround(std::strtod(mhz.c_str(), nullptr)));
  }

  std::string processorType() override {
    std::string type = CpuInfo("model name");
    if (type.empty()) type = CpuInfo("Hardware");  // ARM kernels name the chip here
    return type;
  }

  // No store installs a desktop build, and desktops have no advertising identifier.
  std::string installerName() override { return ""; }
  std::string advertisingId() override { return ""; }
};

}  // namespace

std::unique_ptr<DeviceBackend> MakeDesktopDevice() { return std::make_unique<DesktopDevice>(); }

}  // namespace engine::platform_internal
