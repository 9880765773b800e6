/*
 * Reflects the scene list under the key `_references` and registers the asset type.
 */
#include "game/core/AssetDictionnary.h"

namespace game {

void AssetDictionnary::Reflect(engine::Reflector<AssetDictionnary>& r) {
  r.Field("_references", &AssetDictionnary::_references);
}

HS_REGISTER_ASSET(AssetDictionnary)

}  // namespace game
