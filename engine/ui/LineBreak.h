#pragma once
// Where a line of text may break. Between words: after spaces, but never before closing
// punctuation ("Gagné !" keeps its "!"). Chinese and Japanese have no spaces: a line may
// break between ideographs and kana, except before closing marks and small kana or after
// opening ones. Thai has no spaces either: its words are found with libthai's dictionary.
// Korean breaks at its spaces, as it is written.
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

enum class LineBreak : uint8_t {
  None,       // the character stays on the line of the one before it
  Allowed,    // a new line may start at this character
  Mandatory,  // a new line starts here (after a newline)
};

// One entry per character: may a new line start there. `out` keeps its capacity.
void FindLineBreaks(std::span<const char32_t> text, std::vector<LineBreak>& out);

}  // namespace engine
