/*
 * Builds live object trees from JSON nodes and writes live trees back as the same kind of nodes.
 * The work has two phases: Build creates objects and components, applies simple properties and
 * binds ids, while component fields are queued; ReadAllFields then fills them in, when every id in
 * the tree is bound. The entry points wrap both phases in BeginBuild and EndBuild, and fields must
 * be read before EndBuild, during which objects wake. Copy is a Write followed by a build of the
 * result.
 */
#include "engine/core/SceneBuilder.h"

#include "engine/core/ContentFields.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

#include <list>
#include <utility>

namespace engine {
namespace {

// One postponed read. The JSON and the context are borrowed, so the tree being built and the
// Builder's scopes must outlive ReadAllFields. The target is a Ref, so a component that is gone by
// then reads as null and is skipped.
struct PendingFields {
  const TypeInfo* type;
  Ref<Handled> target;
  const Json* fields;
  ReadContext* ctx;
  std::string where;
};

class Builder {
public:
  Builder(Engine& engine, Scene* scene, std::string_view file, std::vector<std::string>& errors)
      : engine_(engine), scene_(scene), file_(file), errors_(errors) {}

  // Each scope is a separate set of ids. A template used twice binds the same ids twice, and
  // sharing one scope would mix up the two instances.
  ReadContext& NewScope() { return scopes_.emplace_back(&engine_.resources()); }

  Object* Build(const Json& node, Object* parent, ReadContext& ctx, int depth = 0) {
    ContentFields fields(node, file_, parent ? parent->Path() : std::string(), errors_);
    // Both child levels and template levels add to depth, so a template that contains itself ends
    // here instead of overflowing the stack. Depth 64 is still built and 65 is refused.
    if (depth > 64) {
      fields.Error("object tree nested too deep (a template that contains itself?)");
      return nullptr;
    }
    if (!fields.IsObject("an object node")) return nullptr;
    if (fields.Has("template")) return BuildInstance(node, parent, ctx, depth);

    // A name of the wrong type is reported once, below, on the object made without it.
    const Json* name = fields.Any("name");
    // The scene is passed for roots only; a child is given its parent instead.
    Object* o = engine_.CreateObject(name && name->is_string() ? name->get<std::string>() : "Object", parent,
                                     parent ? nullptr : scene_);
    ContentFields own(node, file_, o->Path(), errors_);
    ApplyObjectProperties(own, *o);
    BindId(own, o, ctx);
    if (const Json* comps = own.List("components"))
      for (auto& c : *comps) AddComponent(c, *o, ctx);
    BuildChildren(own, *o, ctx, depth);
    return o;
  }

  void ReadAllFields() {
    // Queue order matters: a template's own fields are queued before the overrides of the node
    // that uses it, so the override is read later and wins.
    for (auto& p : pending_)
      if (Handled* target = p.target.get()) ReadFields(*p.type, *target, *p.fields, *p.ctx, errors_, p.where);
    pending_.clear();
  }

private:
  void BindId(ContentFields& fields, Handled* target, ReadContext& ctx) {
    if (int64_t id = 0; fields.Integer("id", id)) ctx.Bind(id, target);
  }

  // Only properties present in the node are touched, which lets the same method serve new objects,
  // template instances and overrides without resetting the rest.
  void ApplyObjectProperties(ContentFields& fields, Object& o) {
    if (std::string name; fields.String("name", name)) o.SetName(name);
    if (std::string tag; fields.String("tag", tag)) o.SetTag(tag);
    if (const Json* l = fields.Any("layer")) {
      std::string layerName;
      if (l->is_number_integer()) {
        o.SetLayer(l->get<int>());
      } else if (fields.String("layer", layerName)) {
        const int layer = Layers::FromName(layerName);
        if (layer < 0) fields.Error("unknown layer \"" + layerName + "\"");
        else o.SetLayer(layer);
      }
    }
    // The vector and quaternion Codecs make no use of their context, so one without resources is
    // enough.
    ReadContext none(nullptr);
    std::string error;
    Transform& t = o.transform();
    if (const Json* p = fields.Any("position")) {
      Vec3 v;
      if (Codec<Vec3>::Read(*p, v, none, error)) t.SetLocalPosition(v);
      else fields.Error("position: " + error);
    }
    if (const Json* r = fields.Any("rotation")) {
      Quat q;
      if (Codec<Quat>::Read(*r, q, none, error)) t.SetLocalRotation(q);
      else fields.Error("rotation: " + error);
    }
    if (const Json* s = fields.Any("scale")) {
      Vec3 v;
      // A single number scales evenly: 2 gives (2, 2, 2).
      if (s->is_number()) t.SetLocalScale(Vec3(s->get<float>()));
      else if (Codec<Vec3>::Read(*s, v, none, error)) t.SetLocalScale(v);
      else fields.Error("scale: " + error);
    }
    if (bool active = true; fields.Boolean("active", active)) o.SetActive(active);
  }

  void AddComponent(const Json& c, Object& o, ReadContext& ctx) {
    ContentFields fields(c, file_, o.Path(), errors_);
    if (!fields.IsObject("a component")) return;
    std::string typeName;
    if (!fields.RequireString("type", typeName)) return;
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || !type->createComponent) {
      fields.Error("unknown component type \"" + typeName + "\"");
      return;
    }
    Component& comp = o.AddComponent(*type);
    if (bool enabled = true; fields.Boolean("enabled", enabled)) comp.SetEnabled(enabled);
    BindId(fields, &comp, ctx);
    // Reading is put off because a field may refer to an object or component that comes later in
    // the tree and has no binding yet.
    if (const Json* f = fields.Any("fields")) pending_.push_back({type, Ref<Handled>(&comp), f, &ctx, fields.where()});
  }

  void BuildChildren(ContentFields& fields, Object& o, ReadContext& ctx, int depth) {
    if (const Json* children = fields.List("children"))
      for (auto& child : *children) Build(child, &o, ctx, depth + 1);
  }

  Object* BuildInstance(const Json& node, Object* parent, ReadContext& ctx, int depth) {
    ContentFields fields(node, file_, parent ? parent->Path() : std::string(), errors_);
    std::string path;
    fields.RequireString("template", path);
    Template* tmpl = path.empty() ? nullptr : engine_.resources().Load<Template>(path);
    Object* o = nullptr;
    if (tmpl) {
      // The template's own faults name the template's file.
      const std::string outer = std::exchange(file_, tmpl->path());
      // The template's ids go into a new scope, while this node's own id is bound below in the
      // outer one. The outer file can thus refer to the instance's root, but its ids cannot clash
      // with those inside the template.
      o = Build(tmpl->tree(), parent, NewScope(), depth + 1);
      file_ = outer;
    } else if (!path.empty()) {
      fields.Error("no template at \"" + path + "\"");
    }
    // Keep the tree's shape even when the template is missing, so references still resolve.
    if (!o) {
      const Json* name = fields.Any("name");
      o = engine_.CreateObject(name && name->is_string() ? name->get<std::string>() : path, parent,
                               parent ? nullptr : scene_);
    }
    ContentFields own(node, file_, o->Path(), errors_);
    ApplyObjectProperties(own, *o);
    BindId(own, o, ctx);
    // Overrides run before this node adds its own components and children, so they see the
    // template's content only. Their fields are queued with the outer context, so a reference in
    // them uses the ids of the file that holds the override.
    if (const Json* overrides = own.List("overrides"))
      for (auto& ov : *overrides) ApplyOverride(ov, *o, ctx);
    if (const Json* comps = own.List("components"))
      for (auto& c : *comps) AddComponent(c, *o, ctx);
    BuildChildren(own, *o, ctx, depth);
    return o;
  }

  void ApplyOverride(const Json& ov, Object& root, ReadContext& ctx) {
    ContentFields fields(ov, file_, root.Path(), errors_);
    if (!fields.IsObject("an override")) return;
    std::string path;
    if (fields.Has("path") && !fields.String("path", path)) return;
    // A missing or empty path means the root of the instance.
    Object* target = path.empty() ? &root : root.Find(path);
    if (!target) {
      fields.Error("override names no object \"" + path + "\"");
      return;
    }
    ContentFields onTarget(ov, file_, target->Path(), errors_);
    if (!onTarget.Has("component")) {  // an override of the object itself
      ApplyObjectProperties(onTarget, *target);
      return;
    }
    std::string typeName;
    if (!onTarget.String("component", typeName)) return;
    const TypeInfo* type = TypeRegistry::Find(typeName);
    Component* comp = nullptr;
    if (type)
      for (auto& c : target->components())
        if (type->isInstance && type->isInstance(*c)) { comp = c.get(); break; }
    if (!comp) {
      onTarget.Error("override names no component \"" + typeName + "\"");
      return;
    }
    // The named type is queued, not the component's own, so an override that names a base type can
    // set just the fields that type lists.
    if (const Json* f = onTarget.Any("fields")) pending_.push_back({type, Ref<Handled>(comp), f, &ctx, onTarget.where()});
  }

  Engine& engine_;
  Scene* scene_;
  std::string file_;
  std::vector<std::string>& errors_;
  std::list<ReadContext> scopes_;  // stable addresses for the pending reads
  std::vector<PendingFields> pending_;
};

// Runs over the whole tree before anything is written, so that a reference to a later object
// already has its id. Numbers go object, components, children: a root with two components takes 1,
// 2 and 3, and its first child gets 4.
void AssignIds(const Object& o, WriteContext& ctx, int64_t& next) {
  ctx.Assign(&o, next++);
  for (auto& c : o.components()) ctx.Assign(c.get(), next++);
  for (auto& child : o.children()) AssignIds(*child, ctx, next);
}

Json WriteNode(const Object& o, WriteContext& ctx) {
  Json node = Json::object();
  node["id"] = ctx.IdOf(&o);
  node["name"] = o.name();
  node["active"] = o.activeSelf();
  node["tag"] = o.tag();
  node["layer"] = o.layer();
  const Transform& t = o.transform();
  node["position"] = {t.localPosition().x, t.localPosition().y, t.localPosition().z};
  const Quat q = t.localRotation();
  // Written as a quaternion, which Build reads back without a detour through Euler angles.
  node["rotation"] = {q.x, q.y, q.z, q.w};
  node["scale"] = {t.localScale().x, t.localScale().y, t.localScale().z};
  Json comps = Json::array();
  for (auto& c : o.components()) {
    comps.push_back({{"type", c->type().name}, {"id", ctx.IdOf(c.get())}, {"enabled", c->enabled()},
                     {"fields", WriteFields(c->type(), *c, ctx)}});
  }
  node["components"] = std::move(comps);
  Json children = Json::array();
  for (auto& child : o.children()) children.push_back(WriteNode(*child, ctx));
  node["children"] = std::move(children);
  return node;
}

}  // namespace

// Builds all roots in one shared id scope, so objects in different root trees can refer to each
// other. Errors are collected, and the parts that could be built stay in the scene.
void SceneBuilder::BuildScene(Engine& engine, const SceneFile& file, Scene& scene, std::vector<std::string>& errors) {
  engine.BeginBuild();
  {
    Builder b(engine, &scene, file.path(), errors);
    ReadContext& ctx = b.NewScope();
    ContentFields fields(file.tree(), file.path(), "", errors);
    if (const Json* objects = fields.List("objects")) {
      for (auto& node : *objects) b.Build(node, nullptr, ctx);
    } else if (!fields.Has("objects")) {
      fields.Error("a scene file needs an \"objects\" list");
    }
    const Json* settings = fields.Object("settings");
    scene.settings_ = settings ? *settings : Json::object();
    b.ReadAllFields();
  }
  engine.EndBuild();
}

Object* SceneBuilder::BuildTemplate(Engine& engine, const Template& tmpl, Scene* scene, Object* parent,
                                    std::vector<std::string>& errors, const glm::vec3* position,
                                    const glm::quat* rotation) {
  engine.BeginBuild();
  // Held as a Ref rather than a plain pointer, because the object may be destroyed before the
  // function returns.
  Ref<Object> root;
  {
    Builder b(engine, scene ? scene : &engine.mainScene(), tmpl.path(), errors);
    root = b.Build(tmpl.tree(), parent, b.NewScope());
    // Placed after Build, so this replaces the template's own position, and before EndBuild, so
    // components wake with the object already in place.
    if (root && position) root->transform().SetPosition(*position);
    if (root && rotation) root->transform().SetRotation(*rotation);
    b.ReadAllFields();
  }
  engine.EndBuild();  // a root that destroys itself while waking reads as null
  return root.get();
}

// The flag sets how a reference to something outside the written tree is stored: as a handle to
// the live object, or as null.
Json SceneBuilder::Write(const Object& root, bool handles) {
  WriteContext ctx(handles ? WriteContext::External::AsHandle : WriteContext::External::AsNull);
  int64_t next = 1;
  AssignIds(root, ctx, next);
  return WriteNode(root, ctx);
}

Object* SceneBuilder::Copy(Engine& engine, const Object& original, Object* parent, std::vector<std::string>& errors) {
  // The copy carries what WriteNode stores, so state outside the listed fields and node properties
  // is not copied. References within the tree are ids bound in a new scope, so they lead to the
  // copied objects, while outside ones keep their live target. The node must stay alive until
  // ReadAllFields is done, as queued reads point into it.
  const Json node = Write(original, true);
  engine.BeginBuild();
  Ref<Object> copy;
  {
    Builder b(engine, parent ? parent->scene() : original.scene(), original.name(), errors);
    copy = b.Build(node, parent, b.NewScope());
    b.ReadAllFields();
  }
  engine.EndBuild();
  return copy.get();
}

}  // namespace engine
