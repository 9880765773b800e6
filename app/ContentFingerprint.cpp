#include "app/ContentFingerprint.h"

#include "app/Fnv.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace app {

std::string ContentFingerprint(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec); !ec && it != std::filesystem::end(it);
       it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  // Directory order differs between file systems; the fingerprint must not.
  std::sort(files.begin(), files.end());
  Fnv h;
  std::vector<char> bytes;
  for (const auto& file : files) {
    h.Text(std::filesystem::relative(file, folder, ec).generic_string());
    std::ifstream in(file, std::ios::binary);
    bytes.resize(static_cast<size_t>(std::filesystem::file_size(file, ec)));
    if (ec) bytes.clear();
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    h.Bytes(bytes.data(), static_cast<size_t>(in.gcount()));
  }
  return h.Hex();
}

}  // namespace app
