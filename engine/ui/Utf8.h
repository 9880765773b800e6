#pragma once
// UTF-8 to codepoints. Malformed bytes (stray continuation bytes, truncated or overlong
// sequences, surrogates) each decode to U+FFFD so a bad string still shows where it broke.
#include <string_view>
#include <vector>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends the codepoints of `text` to `out` (which is cleared first; its capacity is kept).
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out);

}  // namespace engine
