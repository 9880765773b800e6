#pragma once
// Run-time type information of components and content assets: the name content uses, the
// execution priority, a factory, the reflected content fields and the operations content
// may call by name (animation events). One Reflect function per class fills it.
#include "engine/core/Json.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class Handled;
class Asset;
class ReadContext;
class WriteContext;

enum class FieldKind {
  Bool, Int, Float, String, Vec2, Vec3, Vec4, Quat, Enum,
  ObjectRef, ComponentRef, AssetRef, TemplateRef, ResourceRef, List, Struct
};

struct FieldInfo {
  std::string name;
  FieldKind kind;
  FieldKind elementKind;  // for lists
  // A reference the game cannot do without in a shipped scene: the content validator reports
  // it when it is left empty.
  bool required = false;
  // Reads the JSON value into the field; false with `error` set when the value is unusable
  // (the field then keeps its default).
  std::function<bool(void* self, const Json& value, ReadContext& ctx, std::string& error)> read;
  std::function<Json(const void* self, WriteContext& ctx)> write;
};

struct OperationInfo {
  std::string name;
  // The argument is the event's parameter (null when it has none).
  std::function<void(void* self, const Json& argument)> call;
};

// The per-frame hooks a component type overrides. The engine keeps one list per hook holding
// only the components whose type has it, so a frame calls no empty hook.
enum HookBits : uint8_t {
  kHookStart = 1,
  kHookUpdate = 2,
  kHookLateUpdate = 4,
  kHookFixedUpdate = 8,
};

struct TypeInfo {
  std::string name;
  int priority = 0;
  uint8_t hooks = kHookStart | kHookUpdate | kHookLateUpdate | kHookFixedUpdate;
  std::type_index cppType = typeid(void);
  // Ref<T> of the class: the key under which a file that only declares the class finds it.
  std::type_index refType = typeid(void);
  bool isAsset = false;
  std::function<std::unique_ptr<Component>()> createComponent;  // null for abstract types
  std::function<std::unique_ptr<Asset>()> createAsset;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::function<bool(const Component&)> isInstance;
  // The object as the pointer the field accessors expect (the registered class itself).
  std::function<void*(Handled*)> self;

  const FieldInfo* FindField(std::string_view field) const;
  const OperationInfo* FindOperation(std::string_view operation) const;
};

class TypeRegistry {
public:
  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(std::type_index type);
  // The registered component class T, where T is only declared: a lower room names a class
  // of a room above it without including it, and finds nothing when that room is not linked.
  template <class T> static const TypeInfo* FindDeclared() { return Find(typeid(Ref<T>)); }
  static std::vector<const TypeInfo*> All();

  template <class T> static const TypeInfo& RegisterComponent(const char* name, int priority);
  template <class T> static const TypeInfo& RegisterAsset(const char* name);

private:
  static TypeInfo& Add(TypeInfo info);
};

}  // namespace engine
