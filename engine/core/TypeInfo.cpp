#include "engine/core/TypeInfo.h"

#include <cassert>
#include <map>

namespace engine {
namespace {
struct Registry {
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
  std::map<std::type_index, TypeInfo*> byType;
};
Registry& TheRegistry() {
  // Built on first use, so types can register during static initialisation in whatever order their
  // files run.
  static Registry registry;
  return registry;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operation) const {
  for (auto& o : operations)
    if (o.name == operation) return &o;
  return nullptr;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
  Registry& r = TheRegistry();
  assert(r.byName.find(info.name) == r.byName.end() && "two types registered under one name");
  auto owned = std::make_unique<TypeInfo>(std::move(info));
  TypeInfo& ref = *owned;
  r.byType[ref.cppType] = &ref;
  if (ref.refType != typeid(void)) r.byType[ref.refType] = &ref;
  r.byName.emplace(ref.name, std::move(owned));
  return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  Registry& r = TheRegistry();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  Registry& r = TheRegistry();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  // The map is sorted, so the result comes in name order and not in registration order.
  for (auto& [name, info] : TheRegistry().byName) out.push_back(info.get());
  return out;
}

}  // namespace engine
