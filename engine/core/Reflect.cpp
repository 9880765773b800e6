#include "engine/core/Reflect.h"

namespace engine {

Component* DeclaredComponentOn(Handled& target, const TypeInfo& type) {
  if (auto* c = dynamic_cast<Component*>(&target)) return type.isInstance(*c) ? c : nullptr;
  if (auto* o = dynamic_cast<Object*>(&target))
    for (auto& c : o->components())
      if (type.isInstance(*c)) return c.get();
  return nullptr;
}

Component* DeclaredComponentInChildren(const Object& root, const TypeInfo& type, bool includeInactive) {
  Component* found = nullptr;
  root.VisitDepthFirst(includeInactive, [&](const Object& o) {
    for (auto& c : o.components())
      if (type.isInstance(*c)) {
        found = c.get();
        break;
      }
    return found == nullptr;
  });
  return found;
}

void ReadFields(const TypeInfo& type, Handled& target, const Json& fields, ReadContext& ctx,
                std::vector<std::string>& errors, std::string_view where) {
  if (fields.is_null()) return;
  if (!fields.is_object()) {
    errors.push_back(std::string(where) + ": fields of " + type.name + " must be an object");
    return;
  }
  for (auto& [key, value] : fields.items()) {
    const FieldInfo* f = type.FindField(key);
    if (!f) {
      errors.push_back(std::string(where) + ": " + type.name + " has no field \"" + key + "\"");
      continue;
    }
    std::string error;
    if (!f->read(type.self(&target), value, ctx, error))
      errors.push_back(std::string(where) + ": " + type.name + "." + key + ": " + error);
  }
}

Json WriteFields(const TypeInfo& type, const Handled& target, WriteContext& ctx) {
  Json out = Json::object();
  // The cast only satisfies the signature of self; the field writers take the pointer as const
  // again.
  const void* self = type.self(const_cast<Handled*>(&target));
  for (auto& f : type.fields) out[f.name] = f.write(self, ctx);
  return out;
}

}  // namespace engine
