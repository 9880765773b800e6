/*
 * Gives each Handled object a slot in one process-wide table and looks objects up by index plus
 * generation. The constructor allocates the slot and the destructor releases it; freed slots form
 * a linked list through nextFree, with 0 as its end, and are reused last freed first.
 */
#include "engine/core/Handle.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {
struct Slot {
  Handled* target = nullptr;
  uint32_t generation = 1;
  uint32_t nextFree = 0;
};
struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so a zero handle is null
  uint32_t firstFree = 0;
  uint32_t live = 0;
};
Table& TheTable() {
  static Table table;
  return table;
}
}  // namespace

Handle HandleTable::Allocate(Handled* target) {
  Table& t = TheTable();
  uint32_t index = t.firstFree;
  if (index != 0) {
    t.firstFree = t.slots[index].nextFree;
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
  }
  t.slots[index].target = target;
  ++t.live;
  return Handle{index, t.slots[index].generation};
}

void HandleTable::Release(Handle handle) {
  Table& t = TheTable();
  if (handle.IsNull() || handle.index >= t.slots.size()) return;
  Slot& slot = t.slots[handle.index];
  if (slot.generation != handle.generation) return;
  slot.target = nullptr;
  // Outdates every handle already given out: after {3, 1} is released, the next Allocate returns
  // {3, 2} and {3, 1} resolves to null.
  ++slot.generation;
  slot.nextFree = t.firstFree;
  t.firstFree = handle.index;
  --t.live;
}

Handled* HandleTable::Resolve(Handle handle) {
  Table& t = TheTable();
  if (handle.IsNull() || handle.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[handle.index];
  return slot.generation == handle.generation ? slot.target : nullptr;
}

uint32_t HandleTable::LiveCount() { return TheTable().live; }

Handled::Handled() : handle_(HandleTable::Allocate(this)) {}
// Harmless after an earlier ReleaseHandle, since the generation no longer matches and Release
// returns early.
Handled::~Handled() { ReleaseHandle(); }
bool Handled::IsAlive() const { return HandleTable::Resolve(handle_) == this; }
void Handled::ReleaseHandle() { HandleTable::Release(handle_); }

}  // namespace engine
