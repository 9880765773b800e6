#pragma once
// What the progress store asks of the catalogue of skins: the default skin's label, which a
// fresh install has selected and always unlocked. The catalogue (game/level) implements it.
#include <string>

namespace game {

class ISkinCatalogue {
public:
  // "" when there are no skins.
  virtual std::string FirstSkinLabel() const = 0;

protected:
  ~ISkinCatalogue() = default;
};

}  // namespace game
