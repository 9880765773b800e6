#pragma once
// What field readers and writers need to turn references into JSON and back.
#include "engine/core/Handle.h"
#include "engine/core/Json.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

class Resources;

// Resolves the local ids of one file (one scene or template) and, for live copies, handles
// of things outside the copied tree.
class ReadContext {
public:
  explicit ReadContext(Resources* resources) : resources_(resources) {}

  void Bind(int64_t localId, Handled* target) { locals_[localId] = Ref<Handled>(target); }
  Handled* Local(int64_t localId) const;
  Resources* resources() const { return resources_; }

  // Resolves {"ref": id} or {"handle": [index, generation]}; null JSON resolves to nullptr
  // without an error. Returns false for a reference that names nothing.
  bool ResolveReference(const Json& value, Handled*& out, std::string& error) const;

private:
  Resources* resources_;
  std::unordered_map<int64_t, Ref<Handled>> locals_;
};

// Gives every object and component of the tree being written a local id; references outside
// it are written as handles when `external` allows it (live copies) and as null otherwise.
class WriteContext {
public:
  enum class External { AsHandle, AsNull };
  explicit WriteContext(External external) : external_(external) {}

  void Assign(const Handled* target, int64_t localId) { ids_[target] = localId; }
  int64_t IdOf(const Handled* target) const;  // 0 when not in the tree
  Json Reference(const Handled* target) const;

private:
  External external_;
  std::unordered_map<const Handled*, int64_t> ids_;
};

}  // namespace engine
