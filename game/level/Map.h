#pragma once
// The root component of a map scene. When the scene comes alive it becomes the game's
// current map, puts the seeker at the start point, collects the hiding spots, takes the
// stored kid records of a map in progress and has its kid generator place the kids. During
// play it declares the level won 1 s after the last kid has gone.
#include "game/core/Game.h"
#include "game/core/QVBehaviour.h"
#include "game/persistence/KidSate.h"

#include <utility>
#include <vector>

namespace game {

class Kid;
class Spot;

class Map : public QVBehaviour {
  HS_COMPONENT(Map)
public:
  // The container of this map's kids (the kid generator's node).
  engine::Ref<engine::Object> kids;
  // Where the seeker stands, and which way it faces, when the map starts.
  engine::Ref<engine::Object> startPos;
  // Every active spot of the map, depth first: a spot's index is its position here.
  std::vector<engine::Ref<Spot>> _spots;
  // Spots given to a kid, in the order given.
  std::vector<engine::Ref<Spot>> _spotsOccupied;
  // The map's kids in placement order (found ones read empty once they are gone).
  std::vector<engine::Ref<Kid>> kidsInMap;
  // Set once the win has been scheduled; a map wins at most once.
  bool _win = false;

  // Draws a free spot, marks it occupied and returns it with its index in _spots;
  // {nullptr, -1} (logged) when every spot is taken.
  std::pair<Spot*, int> GetRandomSpot();
  // The spot at `spotId` in _spots; nullptr when there is none (a stale record).
  Spot* GetSpotFromSave(int spotId) const;
  void addKidInSpot(Spot* a);
  const std::vector<engine::Ref<Spot>>& SpotOccupied() const { return _spotsOccupied; }

  // The kid records: loaded from the store or built while the kids are placed; record i
  // belongs to kidsInMap[i]. The map is their one owner: the others ask it to change them,
  // and it stores them.
  const std::vector<KidSate>& KidSates() const { return kidSates; }
  // A fresh map: the record of a kid just given its spot, in placement order.
  void AddKidSate(const KidSate& record) { kidSates.push_back(record); }
  // A restored map: the records that came back replace the loaded ones.
  void KeepKidSates(std::vector<KidSate> records) { kidSates = std::move(records); }
  // Nothing stored could come back: the records go, and so does the stored list.
  void DiscardKidSates();
  // A kid was found: the first record naming its spot becomes `found` and the list is
  // stored. The record's index, or -1 when no record names that spot (nothing changes).
  int MarkKidFound(const KidSate& found);
  // Stores the records as they are (once the kids of a map are placed).
  void SaveKidSates() const;

  // On Playing, switches off the spots no kid uses.
  void OnGameStateChanged(Game::States newState);

  void Start() override;
  void Update() override;

  static void Reflect(engine::Reflector<Map>& r);

  static constexpr float kWinDelay = 1.0f;  // seconds of game time after the last kid is gone

private:
  std::vector<KidSate> kidSates;
};

}  // namespace game
