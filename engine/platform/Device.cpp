/*
 * Answers questions about the device and the run's settings, and opens web pages in the browser.
 * The settings are one static object that Configure checks and then replaces as a whole; queries
 * read it when called, so they show defaults until Configure has run. Languages from the settings,
 * SDL or the environment all pass through LanguageCode, which reduces them to two letters.
 */
#include "engine/platform/Device.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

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

// Only the text is lowered, so the prefix has to be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

std::string Device::executableDirectory() {
  char* base = SDL_GetBasePath();
  // SDL returns null when it cannot tell the path, which becomes an empty string here; the buffer
  // is ours to free.
  std::string dir = base ? base : "";
  SDL_free(base);
  return dir;
}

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
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string code;
    // SDL ends the list with an entry whose language is null. The first entry that yields a
    // two-letter code wins.
    for (SDL_Locale* l = locales; l->language && code.empty(); ++l) code = LanguageCode(l->language);
    SDL_free(locales);
    if (!code.empty()) return code;
  }
  // These follow the POSIX order of precedence, but a value without a usable code, such as "C",
  // falls through to the next variable.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = std::getenv(var); value && *value) {
      const std::string code = LanguageCode(value);
      if (!code.empty()) return code;
    }
  }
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
  // A string_view need not end in a null character, which SDL_OpenURL relies on.
  const std::string address(url);
  if (!Current().launchBrowser) {
    Log::Info("headless run: not opening ", address);
  } else if (SDL_OpenURL(address.c_str()) != 0) {
    Log::Error("could not open ", address, ": ", SDL_GetError());
    return false;
  } else {
    Log::Info("opened ", address);
  }
  // A headless run gets here too and reports success, so lastOpenedUrl works without a browser.
  // Refused or failed addresses leave the previous one in place.
  LastUrl() = address;
  return true;
}

const std::string& Device::lastOpenedUrl() { return LastUrl(); }

}  // namespace engine
