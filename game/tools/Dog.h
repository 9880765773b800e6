#pragma once
// The dog gives hiding places away. Once obtained it vanishes in a puff and reappears
// beside a hiding place where a kid hides, facing it; a dog given as a bonus barks there
// every 1.8 s, heard up to 20 units away. When that kid is found it jumps to the next
// occupied place, and when none is left it is gone. A dog offer standing in a map is
// obtained by tapping it and watching a rewarded video.
#include "game/core/IBonus.h"
#include "game/core/IInteractable.h"
#include "game/core/Item.h"
#include "game/seeker/IDog.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Animator;
class BoxCollider;
class OutlineMarker;
}  // namespace engine

namespace game {

class DogSpot;
class Kid;

class Dog : public Item, public IInteractable, public IBonus, public IDog {
  HS_COMPONENT(Dog)
public:
  static constexpr float kBarkInterval = 1.8f;
  static constexpr float kBarkReach = 20.0f;

  // Places still to visit, in the order they were collected.
  std::vector<engine::Ref<DogSpot>> _dogSpot;
  // The place the dog stands at.
  engine::Ref<DogSpot> lastSpot;
  bool _isWoofing = false;
  // Shown on an offer; hidden once the dog is obtained.
  engine::Ref<engine::Object> _Ireward;
  bool _isBonus = false;
  // The dog's own little animation (rewound at every jump), its glow and its tap target.
  engine::Ref<engine::Animator> _tween;
  engine::Ref<engine::OutlineMarker> _outline;
  engine::Ref<engine::BoxCollider> _box;

  void Enable(bool enable) override;
  void Use() override;
  void OnClick(const engine::RaycastHit& clickInfo) override;
  // Kid `k` was found: a place the dog was not at is struck off; the dog's own sends it on.
  void UpdateDog(Kid& k) override;
  // Appends the place of every occupied spot of the map (spots without one are skipped).
  void GetDogSpot();
  // Jumps to the next place, or goes when none is left.
  void GoToSpot();
  // One bark, while the dog guards a place.
  void SfxSong();

  void Awake() override;
  void OnDestroy() override;

  static void Reflect(engine::Reflector<Dog>& r);

private:
  void Obtained();
  void Puff(const engine::Quat& rotation);
  uint64_t bark_ = 0;
  std::string barkKey_;
};

}  // namespace game
