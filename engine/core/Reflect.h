#pragma once
// Field reflection. A component or asset class lists its content fields and named
// operations in one static function:
//
//   void Kid::Reflect(engine::Reflector<Kid>& r) {
//     QVBehaviour::Reflect(r);                 // base fields first
//     r.Field("_runSpeed", &Kid::_runSpeed);
//     r.Operation("footStep", &Kid::FootStep); // callable from animation events
//   }
//
// Supported field types: bool, int, float, double, std::string, Vec2/3/4 (colours are Vec4),
// Quat (Euler degrees in content), enums (as integers), Ref<Object>, Ref<T> of a component,
// ResourceRef<T> (templates, assets, clips, sprites), std::vector of any of these, and plain
// structs that have a static Reflect(engine::Reflector<S>&) of their own.
//
// A class that others derive from writes its Reflect as a template in its header,
// `template <class R> static void Reflect(R& r)`, so that a derived class without fields of
// its own still lists the base's, and one with its own can call it.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/SerializeContext.h"
#include "engine/core/TypeInfo.h"

#include <string>
#include <type_traits>
#include <vector>

namespace engine {

template <class T> class Reflector;

template <class S, class = void> struct HasReflect : std::false_type {};
// Matches when S::Reflect accepts a Reflector<S>&. A derived class that inherits a template
// Reflect(R&) matches, because R is deduced as its own Reflector. One that inherits a plain
// Reflect(Reflector<Base>&) does not, and would then register without any fields.
template <class S>
struct HasReflect<S, std::void_t<decltype(S::Reflect(std::declval<Reflector<S>&>()))>> : std::true_type {};

// Left undefined on purpose of selection: a field whose type fits none of the specialisations
// below fails to compile instead of failing at load. The second parameter exists for their
// enable_if conditions.
template <class M, class = void> struct Codec;

// The component of `type` that a resolved reference names: the component itself, or the
// first of that type on the named object.
Component* DeclaredComponentOn(Handled& target, const TypeInfo& type);
// The first component of `type` in `root` and its descendants, depth first, as
// Object::GetComponentInChildren finds it.
Component* DeclaredComponentInChildren(const Object& root, const TypeInfo& type, bool includeInactive);

template <> struct Codec<bool> {
  static constexpr FieldKind kind = FieldKind::Bool;
  static bool Read(const Json& j, bool& out, ReadContext&, std::string& err) {
    // Integers are taken too, with any non-zero value meaning true: 0 reads as false and 2 as
    // true, while 1.0 is a float in JSON and is refused.
    if (j.is_boolean()) out = j.get<bool>();
    else if (j.is_number_integer()) out = j.get<int64_t>() != 0;
    else { err = "expected a bool"; return false; }
    return true;
  }
  static Json Write(const bool& v, WriteContext&) { return v; }
};

template <class N> struct Codec<N, std::enable_if_t<std::is_arithmetic_v<N> && !std::is_same_v<N, bool>>> {
  static constexpr FieldKind kind = std::is_integral_v<N> ? FieldKind::Int : FieldKind::Float;
  static bool Read(const Json& j, N& out, ReadContext&, std::string& err) {
    if (!j.is_number()) { err = "expected a number"; return false; }
    // A float member takes 3 as well as 3.0, but an integer member refuses 3.0, so a fraction is
    // reported instead of being cut off.
    if constexpr (std::is_integral_v<N>) {
      if (!j.is_number_integer()) { err = "expected an integer"; return false; }
    }
    out = j.get<N>();
    return true;
  }
  static Json Write(const N& v, WriteContext&) { return v; }
};

template <class E> struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr FieldKind kind = FieldKind::Enum;
  static bool Read(const Json& j, E& out, ReadContext&, std::string& err) {
    if (!j.is_number_integer()) { err = "expected an enum value (integer)"; return false; }
    out = static_cast<E>(j.get<int64_t>());
    return true;
  }
  static Json Write(const E& v, WriteContext&) { return static_cast<int64_t>(v); }
};

template <> struct Codec<std::string> {
  static constexpr FieldKind kind = FieldKind::String;
  static bool Read(const Json& j, std::string& out, ReadContext&, std::string& err) {
    if (!j.is_string()) { err = "expected a string"; return false; }
    out = j.get<std::string>();
    return true;
  }
  static Json Write(const std::string& v, WriteContext&) { return v; }
};

// Shared by the three vector Codecs, which add just their kind. Components are stored as they are
// checked, so [1, 2, "x"] has already set the first two when it fails. Callers therefore read into
// a temporary and drop it on failure, as Field does.
template <int N> struct VecCodec {
  using V = glm::vec<N, float, glm::defaultp>;
  static bool Read(const Json& j, V& out, ReadContext&, std::string& err) {
    if (!j.is_array() || j.size() != N) { err = "expected an array of " + std::to_string(N) + " numbers"; return false; }
    for (int i = 0; i < N; ++i) {
      if (!j[i].is_number()) { err = "expected numbers"; return false; }
      out[i] = j[i].get<float>();
    }
    return true;
  }
  static Json Write(const V& v, WriteContext&) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
};
template <> struct Codec<Vec2> : VecCodec<2> { static constexpr FieldKind kind = FieldKind::Vec2; };
template <> struct Codec<Vec3> : VecCodec<3> { static constexpr FieldKind kind = FieldKind::Vec3; };
template <> struct Codec<Vec4> : VecCodec<4> { static constexpr FieldKind kind = FieldKind::Vec4; };

template <> struct Codec<Quat> {
  static constexpr FieldKind kind = FieldKind::Quat;
  // Content writes Euler degrees [x, y, z]; [x, y, z, w] is read as a quaternion.
  static bool Read(const Json& j, Quat& out, ReadContext& ctx, std::string& err) {
    // The array length picks the form: four numbers are a quaternion, and everything else goes to
    // the three-number reader, whose error message then asks for 3 numbers.
    if (j.is_array() && j.size() == 4) {
      Vec4 v;
      if (!VecCodec<4>::Read(j, v, ctx, err)) return false;
      // The quaternion constructor takes w first, while the array has it last. Normalising lets
      // content give an unscaled value: [0, 0, 0, 2] becomes the identity rotation.
      out = glm::normalize(Quat(v.w, v.x, v.y, v.z));
      return true;
    }
    Vec3 e;
    if (!VecCodec<3>::Read(j, e, ctx, err)) return false;
    out = math::FromEuler(e);
    return true;
  }
  // Writes the three-number form, unlike WriteNode in the scene builder, which stores an object's
  // own rotation as [x, y, z, w]. Read takes both.
  static Json Write(const Quat& q, WriteContext& ctx) { return VecCodec<3>::Write(math::ToEuler(q), ctx); }
};

template <> struct Codec<Ref<Object>> {
  static constexpr FieldKind kind = FieldKind::ObjectRef;
  static bool Read(const Json& j, Ref<Object>& out, ReadContext& ctx, std::string& err) {
    Handled* target = nullptr;
    if (!ctx.ResolveReference(j, target, err)) return false;
    // Resolving can succeed without a target, which clears the field and is not an error.
    if (!target) { out = nullptr; return true; }
    if (auto* o = dynamic_cast<Object*>(target)) { out = o; return true; }
    // A reference that names a component stands for the object that owns it.
    if (auto* c = dynamic_cast<Component*>(target)) { out = &c->object(); return true; }
    err = "reference is not an object";
    return false;
  }
  static Json Write(const Ref<Object>& v, WriteContext& ctx) { return ctx.Reference(v.get()); }
};

// A component reference may name the component itself or its object (the first component
// of the field's type on that object is taken).
template <class T> struct Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static constexpr FieldKind kind = FieldKind::ComponentRef;
  static bool Read(const Json& j, Ref<T>& out, ReadContext& ctx, std::string& err) {
    Handled* target = nullptr;
    if (!ctx.ResolveReference(j, target, err)) return false;
    if (!target) { out = nullptr; return true; }
    // The target itself is tried first, and its components are searched just when it is an Object.
    // A reference to a component of another type fails; its siblings are not searched.
    T* found = dynamic_cast<T*>(target);
    if (!found)
      if (auto* o = dynamic_cast<Object*>(target)) found = o->GetComponent<T>();
    if (!found) { err = "referenced object has no component of the field's type"; return false; }
    out = found;
    return true;
  }
  static Json Write(const Ref<T>& v, WriteContext& ctx) { return ctx.Reference(v.get()); }
};

template <class T> struct Codec<ResourceRef<T>> {
  static constexpr FieldKind kind = std::is_same_v<T, Template> ? FieldKind::TemplateRef
                                    : std::is_base_of_v<Asset, T> ? FieldKind::AssetRef
                                                                  : FieldKind::ResourceRef;
  static bool Read(const Json& j, ResourceRef<T>& out, ReadContext& ctx, std::string& err) {
    // Null clears the reference. A path that loads nothing is an error instead, and because Field
    // reads into a copy, the member then keeps the value it had.
    if (j.is_null()) { out = {}; return true; }
    if (!j.is_string()) { err = "expected a resource path"; return false; }
    const std::string path = j.get<std::string>();
    // Loading happens here, while the field is read, so an asset that names other assets pulls
    // them in during its own load. With no Resources in the context, every path ends in the error
    // below.
    T* resource = ctx.resources() ? ctx.resources()->template Load<T>(path) : nullptr;
    if (!resource) { err = "no resource at \"" + path + "\""; return false; }
    out = ResourceRef<T>(path, resource);
    return true;
  }
  static Json Write(const ResourceRef<T>& v, WriteContext&) {
    return v.path().empty() ? Json(nullptr) : Json(v.path());
  }
};

// Lists nest, since X may be a vector itself; elementKind describes one level down, so a list of
// lists reports List for it.
template <class X> struct Codec<std::vector<X>> {
  static constexpr FieldKind kind = FieldKind::List;
  static constexpr FieldKind elementKind = Codec<X>::kind;
  static bool Read(const Json& j, std::vector<X>& out, ReadContext& ctx, std::string& err) {
    if (!j.is_array()) { err = "expected a list"; return false; }
    // Items collect in a local list that replaces the old one after all have been read, so content
    // replaces a list and never appends to it. One bad item rejects the whole list: [1, "x"] for
    // integers gives "item 1: expected a number".
    std::vector<X> items;
    items.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      X item{};
      if (!Codec<X>::Read(j[i], item, ctx, err)) { err = "item " + std::to_string(i) + ": " + err; return false; }
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  }
  static Json Write(const std::vector<X>& v, WriteContext& ctx) {
    Json a = Json::array();
    for (const X& x : v) a.push_back(Codec<X>::Write(x, ctx));
    return a;
  }
};

// Builds the field list of a class; used for components, assets and plain structs.
template <class T> class Reflector {
public:
  explicit Reflector(TypeInfo& info) : info_(info) {}

  template <class M, class C> Reflector& Field(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "field of an unrelated class");
    FieldInfo f;
    f.name = name;
    f.kind = Codec<M>::kind;
    if constexpr (Codec<M>::kind == FieldKind::List) f.elementKind = Codec<M>::elementKind;
    else f.elementKind = f.kind;
    f.read = [member](void* self, const Json& j, ReadContext& ctx, std::string& err) {
      M value = static_cast<T*>(self)->*member;
      if (!Codec<M>::Read(j, value, ctx, err)) return false;
      static_cast<T*>(self)->*member = std::move(value);
      return true;
    };
    f.write = [member](const void* self, WriteContext& ctx) {
      return Codec<M>::Write(static_cast<const T*>(self)->*member, ctx);
    };
    return Add(std::move(f));
  }

  // A reference to a component class that this file only declares (it lives in a room
  // above): the class is found through its registration when content is read.
  template <class U, class C> Reflector& DeclaredField(const char* name, Ref<U> C::*member) {
    static_assert(std::is_base_of_v<C, T>, "field of an unrelated class");
    FieldInfo f;
    f.name = name;
    f.kind = f.elementKind = FieldKind::ComponentRef;
    f.read = [member](void* self, const Json& j, ReadContext& ctx, std::string& err) {
      Handled* target = nullptr;
      if (!ctx.ResolveReference(j, target, err)) return false;
      Ref<U>& field = static_cast<T*>(self)->*member;
      if (!target) { field = nullptr; return true; }
      const TypeInfo* type = TypeRegistry::FindDeclared<U>();
      if (!type) { err = "the field's component type is not part of this program"; return false; }
      Component* found = DeclaredComponentOn(*target, *type);
      if (!found) { err = "referenced object has no component of the field's type"; return false; }
      field = Ref<U>::FromHandle(static_cast<Handled*>(found)->handle());
      return true;
    };
    f.write = [member](const void* self, WriteContext& ctx) {
      return ctx.Reference(HandleTable::Resolve((static_cast<const T*>(self)->*member).handle()));
    };
    return Add(std::move(f));
  }

  // Marks the field just listed as one a shipped scene must fill.
  Reflector& Required() {
    // Before the first Field call last_ is the largest size_t, so the test fails and nothing is
    // marked. Operation leaves last_ alone, so Required() after an Operation still marks the field
    // listed before it.
    if (last_ < info_.fields.size()) info_.fields[last_].required = true;
    return *this;
  }

  // The JSON argument is ignored in this form. Operations are appended without a check for an
  // equal name, unlike fields, so listing a name twice leaves two entries.
  template <class C> Reflector& Operation(const char* name, void (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>, "operation of an unrelated class");
    info_.operations.push_back({name, [fn](void* self, const Json&) { (static_cast<T*>(self)->*fn)(); }});
    return *this;
  }
  // Arg drops the reference and const from the parameter type, so a method taking const
  // std::string& gets a local string that lives for the length of the call. An argument that is
  // null or of an unsuitable JSON type leaves value at its default, and the method is still
  // called: "3" for an int parameter passes 0.
  template <class C, class A> Reflector& Operation(const char* name, void (C::*fn)(A)) {
    static_assert(std::is_base_of_v<C, T>, "operation of an unrelated class");
    using Arg = std::decay_t<A>;
    info_.operations.push_back({name, [fn](void* self, const Json& argument) {
      Arg value{};
      if (!argument.is_null()) {
        if constexpr (std::is_same_v<Arg, std::string>) { if (argument.is_string()) value = argument.get<std::string>(); }
        else if constexpr (std::is_arithmetic_v<Arg>) { if (argument.is_number()) value = argument.get<Arg>(); }
      }
      (static_cast<T*>(self)->*fn)(value);
    }});
    return *this;
  }

  TypeInfo& info() { return info_; }

private:
  Reflector& Add(FieldInfo f) {
    // A derived class may re-list a base field; the last one wins.
    for (size_t i = 0; i < info_.fields.size(); ++i)
      if (info_.fields[i].name == f.name) {
        info_.fields[i] = std::move(f);
        last_ = i;
        return *this;
      }
    last_ = info_.fields.size();
    info_.fields.push_back(std::move(f));
    return *this;
  }

  TypeInfo& info_;
  size_t last_ = static_cast<size_t>(-1);  // the field listed last, for Required()
};

// Plain structs with their own Reflect are JSON objects of their fields.
template <class S> struct Codec<S, std::enable_if_t<HasReflect<S>::value && !std::is_base_of_v<Handled, S>>> {
  static constexpr FieldKind kind = FieldKind::Struct;
  // Built on the first call and then shared by all reads and writes of S. It never enters the
  // TypeRegistry and leaves self unset, which works because Read and Write already hold the
  // address of an S.
  static const TypeInfo& Info() {
    static const TypeInfo info = [] {
      TypeInfo i;
      Reflector<S> r(i);
      S::Reflect(r);
      return i;
    }();
    return info;
  }
  static bool Read(const Json& j, S& out, ReadContext& ctx, std::string& err) {
    if (!j.is_object()) { err = "expected an object"; return false; }
    // Stops at the first unknown or bad key, where ReadFields would report it and go on. Keys read
    // before it are already in out, and it is the copy made by the enclosing Field that keeps them
    // from the real member. Each level puts its key in front of the message, so a nested error
    // reads like a path.
    for (auto& [key, value] : j.items()) {
      const FieldInfo* f = Info().FindField(key);
      if (!f) { err = "unknown field \"" + key + "\""; return false; }
      if (!f->read(&out, value, ctx, err)) { err = key + ": " + err; return false; }
    }
    return true;
  }
  static Json Write(const S& v, WriteContext& ctx) {
    Json o = Json::object();
    for (auto& f : Info().fields) o[f.name] = f.write(&v, ctx);
    return o;
  }
};

// Reads the "fields" object of a component or asset; unknown or unusable fields are
// reported in `errors` and the rest still load.
void ReadFields(const TypeInfo& type, Handled& target, const Json& fields, ReadContext& ctx,
                std::vector<std::string>& errors, std::string_view where);
Json WriteFields(const TypeInfo& type, const Handled& target, WriteContext& ctx);

// A hook that T (or a base between it and Component) overrides names a member of that class;
// one T leaves alone is still Component's own.
template <class T> constexpr uint8_t OverriddenHooks() {
  using Hook = void (Component::*)();
  return (std::is_same_v<decltype(&T::Start), Hook> ? 0 : kHookStart) |
         (std::is_same_v<decltype(&T::Update), Hook> ? 0 : kHookUpdate) |
         (std::is_same_v<decltype(&T::LateUpdate), Hook> ? 0 : kHookLateUpdate) |
         (std::is_same_v<decltype(&T::FixedUpdate), Hook> ? 0 : kHookFixedUpdate);
}

template <class T> const TypeInfo& TypeRegistry::RegisterComponent(const char* name, int priority) {
  TypeInfo info;
  info.name = name;
  info.priority = priority;
  info.hooks = OverriddenHooks<T>();
  info.cppType = typeid(T);
  info.refType = typeid(Ref<T>);
  if constexpr (!std::is_abstract_v<T>) info.createComponent = [] { return std::make_unique<T>(); };
  info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
  info.self = [](Handled* h) -> void* { return dynamic_cast<T*>(h); };
  Reflector<T> r(info);
  if constexpr (HasReflect<T>::value) T::Reflect(r);
  return Add(std::move(info));
}

// Works like RegisterComponent, but sets isAsset and createAsset, both of which the asset loader
// checks, and fills in neither a priority nor isInstance.
template <class T> const TypeInfo& TypeRegistry::RegisterAsset(const char* name) {
  TypeInfo info;
  info.name = name;
  info.cppType = typeid(T);
  info.isAsset = true;
  if constexpr (!std::is_abstract_v<T>) info.createAsset = [] { return std::make_unique<T>(); };
  info.self = [](Handled* h) -> void* { return dynamic_cast<T*>(h); };
  Reflector<T> r(info);
  if constexpr (HasReflect<T>::value) T::Reflect(r);
  return Add(std::move(info));
}

// Object::GetComponentInChildren<U> for a component class U that is only declared here;
// empty when nothing is found or U's room is not part of the program.
template <class U> Ref<U> FindDeclaredInChildren(const Object& root, bool includeInactive) {
  const TypeInfo* type = TypeRegistry::FindDeclared<U>();
  Component* found = type ? DeclaredComponentInChildren(root, *type, includeInactive) : nullptr;
  return found ? Ref<U>::FromHandle(static_cast<Handled*>(found)->handle()) : Ref<U>();
}

}  // namespace engine

// In the type's .cpp, inside its namespace.
#define HS_REGISTER_COMPONENT(Type, priority)                                              \
  const ::engine::TypeInfo& Type::StaticType() {                                           \
    static const ::engine::TypeInfo& info = ::engine::TypeRegistry::RegisterComponent<Type>(#Type, priority); \
    return info;                                                                           \
  }                                                                                        \
  [[maybe_unused]] static const ::engine::TypeInfo& hs_registered_##Type = Type::StaticType();

// The function-local static makes registration run once, whether the initialiser of the
// hs_registered_ reference or an earlier caller of StaticType gets there first. That reference is
// there to force the call at start-up, as content finds types by name without calling StaticType.
// The registered name is the macro argument as spelled, so renaming the class also changes the
// "type" that content must use.
#define HS_REGISTER_ASSET(Type)                                                            \
  const ::engine::TypeInfo& Type::StaticType() {                                           \
    static const ::engine::TypeInfo& info = ::engine::TypeRegistry::RegisterAsset<Type>(#Type); \
    return info;                                                                           \
  }                                                                                        \
  [[maybe_unused]] static const ::engine::TypeInfo& hs_registered_##Type = Type::StaticType();
