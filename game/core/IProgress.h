#pragma once
// What the state machine asks of the game's progress store: the level counter, the map
// being played and the map in progress. The store (game/persistence) implements it, so the
// state machine reaches it through its registry slot without including it.
namespace game {

class IProgress {
public:
  virtual int GetLevel() const = 0;
  // Moves the level counter on; answers the new level.
  virtual int NextLevel() = 0;
  // A map in progress: its kids are stored.
  virtual bool HasKidHugeKey() const = 0;
  // Discards the map in progress (and the chosen map with it).
  virtual void ResetKidsHuge() = 0;
  virtual int GetMapID() const = 0;
  virtual void SetMapID(int id) = 0;
  // A map chosen in the level selection, played instead of the level's.
  virtual bool IsForceMap() const = 0;
  virtual void SetForceMap(bool value) = 0;

protected:
  ~IProgress() = default;
};

}  // namespace game
