#pragma once
// The ordered list of map scenes; a map's position in it is its index everywhere in the game.
#include "engine/core/Asset.h"
#include "engine/core/Reflect.h"

#include <string>
#include <vector>

namespace game {

class AssetDictionnary final : public engine::Asset {
  HS_ASSET(AssetDictionnary)
public:
  const std::vector<std::string>& GetReferences() const { return _references; }

  std::vector<std::string> _references;  // scene paths, e.g. "Maps/House"

  static void Reflect(engine::Reflector<AssetDictionnary>& r);
};

}  // namespace game
