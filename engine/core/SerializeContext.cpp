/*
 * Turns references between live objects and JSON: writing prefers a local id and falls back to a
 * handle or null, while reading looks the id up among the bound targets or resolves the handle.
 */
#include "engine/core/SerializeContext.h"

namespace engine {

Handled* ReadContext::Local(int64_t localId) const {
  auto it = locals_.find(localId);
  return it == locals_.end() ? nullptr : it->second.get();
}

bool ReadContext::ResolveReference(const Json& value, Handled*& out, std::string& error) const {
  out = nullptr;
  if (value.is_null()) return true;
  if (value.is_number_integer()) {
    // A bare 9 and {"ref": 9} mean the same; an id that was never bound leaves out null and fails
    // below.
    out = Local(value.get<int64_t>());
  } else if (value.is_object() && value.contains("ref") && value["ref"].is_number_integer()) {
    out = Local(value["ref"].get<int64_t>());
  } else if (value.is_object() && value.contains("handle") && value["handle"].is_array() &&
             value["handle"].size() == 2) {
    out = HandleTable::Resolve(Handle{value["handle"][0].get<uint32_t>(), value["handle"][1].get<uint32_t>()});
    // A target destroyed since the copy was taken is simply gone.
    return true;
  } else {
    error = "reference must be null, an id or {\"ref\": id}";
    return false;
  }
  if (!out) {
    error = "reference " + value.dump() + " names nothing in this file";
    return false;
  }
  return true;
}

int64_t WriteContext::IdOf(const Handled* target) const {
  auto it = ids_.find(target);
  return it == ids_.end() ? 0 : it->second;
}

Json WriteContext::Reference(const Handled* target) const {
  if (!target) return nullptr;
  // Id 0 stands for absent, so a target assigned 0 would be written as if it lay outside the tree.
  if (int64_t id = IdOf(target)) return Json{{"ref", id}};
  if (external_ == External::AsHandle) {
    const Handle h = target->handle();
    return Json{{"handle", {h.index, h.generation}}};
  }
  return nullptr;
}

}  // namespace engine
