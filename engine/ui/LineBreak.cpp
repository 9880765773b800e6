#include "engine/ui/LineBreak.h"

#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include <memory>

namespace engine {
namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x200B; }
bool IsThai(char32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }

// Ideographs, kana and their punctuation: a break may come before or after each.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

// Nothing breaks before these: closing brackets and marks, small kana, the long-vowel mark,
// and the punctuation that ends a sentence or a clause.
bool NoBreakBefore(char32_t c) {
  switch (c) {
    case U'!': case U'?': case U'.': case U',': case U':': case U';': case U')': case U']': case U'}':
    case 0x2026: case 0x3001: case 0x3002: case 0x300D: case 0x300F: case 0x3011: case 0xFF01: case 0xFF09:
    case 0xFF0C: case 0xFF0E: case 0xFF1A: case 0xFF1B: case 0xFF1F: case 0x30FC: case 0x30FB: case 0x3005:
      return true;
    default:
      break;
  }
  // Small hiragana and katakana.
  for (char32_t small : {0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E,
                         0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE})
    if (c == small) return true;
  return false;
}
// Nothing breaks after these: opening brackets.
bool NoBreakAfter(char32_t c) {
  return c == U'(' || c == U'[' || c == U'{' || c == 0x300C || c == 0x300E || c == 0x3010 || c == 0xFF08;
}

// libthai's breaker and its dictionary, made on first use and kept for the run.
ThBrk* ThaiBreaker() {
  static std::unique_ptr<ThBrk, void (*)(ThBrk*)> breaker(th_brk_new(nullptr), th_brk_delete);
  return breaker.get();
}

// Word starts inside a stretch of Thai letters [begin, end).
void ThaiBreaks(std::span<const char32_t> text, size_t begin, size_t end, std::vector<LineBreak>& out) {
  ThBrk* breaker = ThaiBreaker();
  if (!breaker || end - begin < 2) return;
  thread_local std::vector<thwchar_t> word;
  thread_local std::vector<int> positions;
  word.assign(text.begin() + static_cast<std::ptrdiff_t>(begin), text.begin() + static_cast<std::ptrdiff_t>(end));
  word.push_back(0);
  positions.resize(end - begin);
  const int found = th_brk_wc_find_breaks(breaker, word.data(), positions.data(), positions.size());
  for (int i = 0; i < found; ++i)
    if (positions[i] > 0 && begin + static_cast<size_t>(positions[i]) < end &&
        !NoBreakBefore(text[begin + static_cast<size_t>(positions[i])]))
      out[begin + static_cast<size_t>(positions[i])] = LineBreak::Allowed;
}

}  // namespace

void FindLineBreaks(std::span<const char32_t> text, std::vector<LineBreak>& out) {
  out.assign(text.size(), LineBreak::None);
  for (size_t i = 1; i < text.size(); ++i) {
    const char32_t prev = text[i - 1], c = text[i];
    if (prev == U'\n') out[i] = LineBreak::Mandatory;
    else if (NoBreakBefore(c) || NoBreakAfter(prev) || IsSpace(c)) continue;
    else if (IsSpace(prev)) {
      // After spaces, unless the spaces follow an opening bracket.
      size_t j = i - 1;
      while (j > 0 && IsSpace(text[j])) --j;
      if (!(j == 0 && IsSpace(text[0])) && !NoBreakAfter(text[j])) out[i] = LineBreak::Allowed;
    } else if (IsCjk(c) || IsCjk(prev)) {
      out[i] = LineBreak::Allowed;
    }
  }
  for (size_t i = 0; i < text.size();) {
    if (!IsThai(text[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && IsThai(text[end])) ++end;
    ThaiBreaks(text, i, end, out);
    i = end;
  }
}

}  // namespace engine
