/*
 * Checks how Device reads locale names, which addresses it agrees to open and how it reports the
 * install mode. Configure sets state shared by the whole process, so each test configures what it
 * needs before reading it back.
 */
#include "engine/platform/Device.h"

#include <gtest/gtest.h>

using engine::Device;

namespace {

TEST(Device, LanguageCodesComeFromLocaleNames) {
  struct Case {
    const char* locale;
    const char* code;
  };
  // A code is exactly two letters, put in lower case and followed by a separator or the end. "eng"
  // is too long and "e1" has a digit, so both give nothing.
  for (const Case& c : {Case{"fr_FR.UTF-8", "fr"}, Case{"pt-BR", "pt"}, Case{"DE", "de"}, Case{"en", "en"},
                        Case{"it_IT@euro", "it"}, Case{"C", ""}, Case{"POSIX", ""}, Case{"C.UTF-8", ""},
                        Case{"", ""}, Case{"eng", ""}, Case{"e1", ""}})
    EXPECT_EQ(Device::LanguageCode(c.locale), c.code) << c.locale;

  Device::Configure({.language = "es_ES"});
  EXPECT_EQ(Device::systemLanguage(), "es");
  Device::Configure({});
  EXPECT_EQ(Device::systemLanguage().size(), 2u) << "the system's, or en";
}

TEST(Device, OnlyWebAddressesAreOpened) {
  Device::Configure({.launchBrowser = false});  // never start a browser from a test
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c", "https://", "http:///path",
                          "https://example.com/a b", "https://example.com/\n", "ftp://example.com", "example.com"}) {
    EXPECT_FALSE(Device::OpenURL(bad)) << bad;
    // A refused address must not be recorded either.
    EXPECT_NE(Device::lastOpenedUrl(), bad);
  }
  EXPECT_TRUE(Device::OpenURL("https://example.com/privacy?lang=fr"));
  // The scheme matches in either case, and the address is recorded as it was given.
  EXPECT_TRUE(Device::OpenURL("HTTP://example.com"));
  EXPECT_EQ(Device::lastOpenedUrl(), "HTTP://example.com");
}

TEST(Device, InstallModeIsDeveloperUnlessItSaysStore) {
  Device::Configure({.appVersion = "1.2.3", .installMode = "store"});
  EXPECT_TRUE(Device::isStoreInstall());
  EXPECT_EQ(Device::appVersion(), "1.2.3");
  // An unknown mode falls back to developer.
  Device::Configure({.installMode = "beta"});
  EXPECT_EQ(Device::installMode(), "developer");
  EXPECT_FALSE(Device::isStoreInstall());
}

}  // namespace
