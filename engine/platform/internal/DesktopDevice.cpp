// What the device is: read once from the system (SDL, uname, /proc and /sys on Linux).
#include "engine/platform/Device.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

namespace engine {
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

}  // namespace

std::string Device::model() {
  std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
  if (product.empty()) product = SDL_GetPlatform();
  return product;
}

std::string Device::osVersion() {
  utsname u{};
  if (uname(&u) != 0) return SDL_GetPlatform();
  return std::string(u.sysname) + " " + u.release;
}

int Device::memoryMegabytes() { return SDL_GetSystemRAM(); }
int Device::processorCount() { return SDL_GetCPUCount(); }

int Device::processorFrequencyMhz() {
  // The highest frequency the first core reaches, in kHz; else what it runs at now.
  const std::string maxKhz = FirstLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
  if (const long khz = std::strtol(maxKhz.c_str(), nullptr, 10); khz > 0) return static_cast<int>(khz / 1000);
  const std::string mhz = CpuInfo("cpu MHz");
  return static_cast<int>(std::lround(std::strtod(mhz.c_str(), nullptr)));
}

std::string Device::processorType() {
  std::string type = CpuInfo("model name");
  if (type.empty()) type = CpuInfo("Hardware");  // ARM kernels name the chip here
  return type;
}

std::string Device::installerName() { return ""; }
std::string Device::advertisingId() { return ""; }

}  // namespace engine
