#pragma once
// The node of a map whose children are the kid placeholders, in placement order. It puts
// catalogue kids on the placeholders of a fresh map, or brings back exactly the stored kids
// of a map in progress, then has the slate built and the records stored.
#include "game/core/QVBehaviour.h"
#include "game/level/Kid.h"

namespace game {

class KidGenerator : public QVBehaviour {
  HS_COMPONENT(KidGenerator)
public:
  Kid::RunDirection runDirection = Kid::RunDirection::Right;

  // Places the kids; called by the map when it starts.
  void Init();
  // How many kids a fresh map with `placeholders` placeholders gets (before the level
  // rule): drawn from [n - n/4, n), or n when n/4 is 0.
  static int DrawKidCount(int placeholders);

  static void Reflect(engine::Reflector<KidGenerator>& r);

private:
  void PlaceFresh(const std::vector<engine::Object*>& placeholders);
  // False when no stored record could be brought back.
  bool Restore(const std::vector<engine::Object*>& placeholders);
  Kid* PlaceKid(Kid& model, const engine::Object& placeholder);
};

}  // namespace game
