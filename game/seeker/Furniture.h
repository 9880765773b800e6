#pragma once
// A piece of furniture with two doors: a tap opens both (each closes on its own delay),
// once; the furniture's own collider is gone for good afterwards.
#include "engine/core/Ref.h"
#include "game/core/QVBehaviour.h"
#include "game/core/IInteractable.h"

namespace game {

class Door;

class Furniture : public QVBehaviour, public IInteractable {
  HS_COMPONENT(Furniture)
public:
  engine::Ref<Door> leftDoor;
  engine::Ref<Door> rightDoor;
  engine::Ref<engine::Object> icon;

  void OnClick(const engine::RaycastHit& clickInfo) override;
  static void Reflect(engine::Reflector<Furniture>& r);
};

}  // namespace game
