/*
 * Decodes text in one pass, taking each sequence's length from its lead byte and writing one
 * codepoint or one replacement character for it.
 */
#include "engine/ui/Utf8.h"

namespace engine {

void DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
  out.clear();
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = byte(i);
    int length = 0;
    char32_t cp = 0, least = 0;
    if (lead < 0x80) { out.push_back(lead); ++i; continue; }
    if ((lead & 0xE0) == 0xC0) { length = 2; cp = lead & 0x1F; least = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { length = 3; cp = lead & 0x0F; least = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { length = 4; cp = lead & 0x07; least = 0x10000; }
    else { out.push_back(kReplacementCharacter); ++i; continue; }

    int taken = 1;
    // Stops at the first byte that is not a continuation, which is then read as a new lead: C3 41
    // gives U+FFFD, then "A".
    while (taken < length && i + taken < text.size() && (byte(i + taken) & 0xC0) == 0x80) {
      cp = (cp << 6) | (byte(i + taken) & 0x3F);
      ++taken;
    }
    // `least` rejects overlong forms: C0 80 decodes to 0, below 0x80.
    const bool valid = taken == length && cp >= least && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    out.push_back(valid ? cp : kReplacementCharacter);
    i += taken;
  }
}

}  // namespace engine
