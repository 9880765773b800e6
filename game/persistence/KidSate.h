#pragma once
// One kid of the map in progress: which model, which hiding spot, found or not. Every kid
// model carries one with its values set in its content; the stored list keeps the order in
// which the map's kids were placed.
#include "engine/core/Reflect.h"

namespace game {

struct KidSate {
  int skinId = 0;  // index of the kid's model in the kid catalogue
  int spotId = 0;  // index of its hiding spot in the map's spot list
  bool haveBeenFound = false;

  friend bool operator==(const KidSate&, const KidSate&) = default;

  // The stored text lists the fields in this order.
  static void Reflect(engine::Reflector<KidSate>& r) {
    r.Field("skinId", &KidSate::skinId);
    r.Field("spotId", &KidSate::spotId);
    r.Field("haveBeenFound", &KidSate::haveBeenFound);
  }
};

}  // namespace game
