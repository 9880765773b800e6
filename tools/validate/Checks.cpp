/*
 * Holds the validator's table of named checks, and the two checks that only turn errors recorded
 * while the content was loaded into problems naming their file.
 */
#include "tools/validate/Checks.h"

namespace tools {

// The table is built on the first call and lives until exit, so callers may keep the reference.
const std::vector<Check>& Checks() {
  // Add a check here: a function over the loaded content that appends problems.
  static const std::vector<Check> checks = {
      {"scenes and templates build", &CheckBuilds},
      {"content assets load", &CheckAssets},
      {"maps are playable", &CheckMaps},
      {"a kid fits each hiding spot", &CheckKidsFitSpots},
      {"kid models are all there", &CheckKidModels},
      {"sound effects exist", &CheckSoundEffects},
      {"translation keys exist in every language", &CheckTranslationKeys},
      {"texts name fonts the game ships", &CheckFonts},
      {"shipped scenes fill their required references", &CheckRequiredReferences},
  };
  return checks;
}

// Builds nothing itself: LoadContent has already filled the errors, scenes first, then templates.
void CheckBuilds(const Content& content, std::vector<Problem>& problems) {
  // Iterates over pointers, so neither vector is copied.
  for (auto* list : {&content.scenes, &content.templates})
    for (const LoadedTree& tree : *list)
      for (const std::string& e : tree.errors) problems.push_back({tree.file, e});
}

void CheckAssets(const Content& content, std::vector<Problem>& problems) {
  for (const LoadedAsset& asset : content.assets)
    for (const std::string& e : asset.errors) problems.push_back({asset.file, e});
}

}  // namespace tools
