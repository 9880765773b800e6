#include "engine/platform/Device.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/internal/Backends.h"

#include <cctype>
#include <chrono>
#include <memory>

namespace engine {
namespace {

Device::Settings& Current() {
  static Device::Settings settings;
  return settings;
}

std::string& LastUrl() {
  static std::string url;
  return url;
}

platform_internal::DeviceBackend& SystemBackend() {
  static const std::unique_ptr<platform_internal::DeviceBackend> backend = platform_internal::MakeDeviceBackend();
  return *backend;
}

// Only the text is lowered, so the prefix has to be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

std::string Device::executableDirectory() { return SystemBackend().executableDirectory(); }

void Device::Configure(Settings settings) {
  if (settings.installMode != "developer" && settings.installMode != "store") {
    Log::Error("install mode \"", settings.installMode, "\" is neither \"developer\" nor \"store\"; using \"developer\"");
    settings.installMode = "developer";
  }
  if (!settings.language.empty()) {
    const std::string code = LanguageCode(settings.language);
    if (code.empty()) Log::Error("language \"", settings.language, "\" is not a language code; using the system's");
    // A rejected language is stored as empty, which systemLanguage takes as no choice made.
    settings.language = code;
  }
  Current() = std::move(settings);
}

int Device::screenWidth() { return Screen::width(); }
int Device::screenHeight() { return Screen::height(); }
float Device::dpi() { return Screen::dpi(); }

// Turns "de_DE.UTF-8" into "de" and "EN-us" into "en". "eng" fails on its three letters, and "en1"
// on the character after the second.
std::string Device::LanguageCode(std::string_view locale) {
  size_t n = 0;
  while (n < locale.size() && std::isalpha(static_cast<unsigned char>(locale[n]))) ++n;
  if (n != 2) return "";  // ISO 639-1 codes have two letters; "C" and "POSIX" have none
  if (n < locale.size() && locale[n] != '_' && locale[n] != '-' && locale[n] != '.' && locale[n] != '@') return "";
  std::string code(locale.substr(0, 2));
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return code;
}

std::string Device::systemLanguage() {
  if (!Current().language.empty()) return Current().language;
  for (const std::string& locale : SystemBackend().preferredLocales())
    if (std::string code = LanguageCode(locale); !code.empty()) return code;
  return "en";
}

bool Device::offline() { return Current().offline; }
const std::string& Device::appVersion() { return Current().appVersion; }
const std::string& Device::installMode() { return Current().installMode; }
bool Device::isStoreInstall() { return Current().installMode == "store"; }

bool Device::IsWebAddress(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) rest = url.substr(8);
  else if (StartsWithNoCase(url, "http://")) rest = url.substr(7);
  else return false;
  if (rest.empty() || rest.front() == '/') return false;  // no host
  // The unsigned cast lets bytes from 0x80 up, as in UTF-8 text, pass instead of comparing as
  // negative.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;  // spaces, control characters
  return true;
}

bool Device::OpenURL(std::string_view url) {
  if (!IsWebAddress(url)) {
    Log::Warning("refused to open \"", url, "\": only http and https addresses are opened");
    return false;
  }
  const std::string address(url);
  if (!Current().launchBrowser) {
    Log::Info("headless run: not opening ", address);
  } else if (std::string error; !SystemBackend().OpenURL(address, error)) {
    Log::Error("could not open ", address, ": ", error);
    return false;
  } else {
    Log::Info("opened ", address);
  }
  LastUrl() = address;
  return true;
}

const std::string& Device::lastOpenedUrl() { return LastUrl(); }

// Asked every frame by the home menu, so read at most once a second.
Device::Reachability Device::internetReachability() {
  if (offline()) return Reachability::NotReachable;
  using SteadyClock = std::chrono::steady_clock;
  constexpr auto kRereadInterval = std::chrono::seconds(1);
  static const std::unique_ptr<platform_internal::ReachabilityBackend> backend =
      platform_internal::MakeReachabilityBackend();
  static bool read = false;
  static Reachability reachability = Reachability::NotReachable;
  static SteadyClock::time_point at{};
  const auto now = SteadyClock::now();
  if (!read || now - at >= kRereadInterval) {
    reachability = backend->Read();
    read = true;
    at = now;
  }
  return reachability;
}

std::string Device::model() { return SystemBackend().model(); }
std::string Device::osVersion() { return SystemBackend().osVersion(); }
int Device::memoryMegabytes() { return SystemBackend().memoryMegabytes(); }
int Device::processorCount() { return SystemBackend().processorCount(); }
int Device::processorFrequencyMhz() { return SystemBackend().processorFrequencyMhz(); }
std::string Device::processorType() { return SystemBackend().processorType(); }
std::string Device::installerName() { return SystemBackend().installerName(); }
std::string Device::advertisingId() { return SystemBackend().advertisingId(); }

}  // namespace engine
