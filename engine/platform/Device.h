#pragma once
// Facts about the device the game runs on: screen, language, network, the build's version
// and install mode, and opening a web address. The same API answers in windowed and
// headless runs; a headless run never launches a browser. The platform's device and
// reachability backends (internal/DeviceBackend.h) ask the system.
#include <string>
#include <string_view>

namespace engine {

class Device {
public:
  struct Settings {
    std::string appVersion = "0.1.0";
    // "developer" or "store"; anything else is logged and read as "developer".
    std::string installMode = "developer";
    // A language forced by the command line ("fr"); empty: the system's.
    std::string language{};
    // Headless runs record the address instead of opening it.
    bool launchBrowser = true;
    // The network reads as unreachable (the command line's --offline, tests, demos).
    bool offline = false;
  };
  static void Configure(Settings settings);

  static int screenWidth();
  static int screenHeight();
  static float dpi();

  // ISO 639-1 code in lower case ("en", "fr"); "en" when the system names none.
  static std::string systemLanguage();
  // The folder the running program was started from (with a trailing separator); empty
  // when the platform cannot say (Android keeps its files in the package instead).
  static std::string executableDirectory();
  // How the network is reached; never a request: on Linux, whether a route other than
  // loopback exists, read from the kernel's routing table at most once a second.
  enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };
  static Reachability internetReachability();
  static bool offline();
  static bool IsNetworkReachable() { return internetReachability() != Reachability::NotReachable; }
  static const std::string& appVersion();
  static const std::string& installMode();
  static bool isStoreInstall();

  // What the device is, as reports about a session describe it.
  static std::string model();
  static std::string osVersion();
  static int memoryMegabytes();
  static int processorCount();
  static int processorFrequencyMhz();
  static std::string processorType();
  // The store that installed the application; "" for a desktop build, which none installs.
  static std::string installerName();
  // The advertising identifier; "" where the platform has none (desktops).
  static std::string advertisingId();

  // Opens an http or https address in the browser; anything else is refused and logged.
  // Returns whether the address was accepted.
  static bool OpenURL(std::string_view url);
  // The last accepted address (tests and the automation driver read it).
  static const std::string& lastOpenedUrl();

  // "fr_FR.UTF-8", "pt-BR", "de" -> "fr", "pt", "de"; "" for "C", "POSIX" or garbage.
  static std::string LanguageCode(std::string_view locale);
  static bool IsWebAddress(std::string_view url);
};

}  // namespace engine
