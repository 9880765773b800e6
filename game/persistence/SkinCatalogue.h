#pragma once
// What the progress store asks of the skin catalogue: the label of its first skin, the one
// selected and unlocked on a fresh install.
#include <string>

namespace game {

class SkinCatalogue {
public:
  virtual ~SkinCatalogue() = default;
  // "" when the catalogue holds no skin.
  virtual std::string FirstSkinLabel() const = 0;
};

}  // namespace game
