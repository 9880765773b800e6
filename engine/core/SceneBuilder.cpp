#include "engine/core/SceneBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

#include <list>

namespace engine {
namespace {

struct PendingFields {
  const TypeInfo* type;
  Ref<Handled> target;
  const Json* fields;
  ReadContext* ctx;
  std::string where;
};

class Builder {
public:
  Builder(Engine& engine, Scene* scene, std::vector<std::string>& errors)
      : engine_(engine), scene_(scene), errors_(errors) {}

  ReadContext& NewScope() { return scopes_.emplace_back(&engine_.resources()); }

  Object* Build(const Json& node, Object* parent, ReadContext& ctx, int depth = 0) {
    if (depth > 64) {
      errors_.push_back("object tree nested too deep (a template that contains itself?)");
      return nullptr;
    }
    if (!node.is_object()) {
      errors_.push_back("an object node must be a JSON object");
      return nullptr;
    }
    if (node.contains("template")) return BuildInstance(node, parent, ctx, depth);

    const std::string name = node.value("name", std::string("Object"));
    Object* o = engine_.CreateObject(name, parent, parent ? nullptr : scene_);
    ApplyObjectProperties(node, *o);
    if (auto id = node.find("id"); id != node.end() && id->is_number_integer()) ctx.Bind(id->get<int64_t>(), o);

    if (auto comps = node.find("components"); comps != node.end()) {
      if (!comps->is_array()) {
        errors_.push_back(o->Path() + ": \"components\" must be a list");
      } else {
        for (auto& c : *comps) AddComponent(c, *o, ctx);
      }
    }
    BuildChildren(node, *o, ctx, depth);
    return o;
  }

  void ReadAllFields() {
    for (auto& p : pending_)
      if (Handled* target = p.target.get()) ReadFields(*p.type, *target, *p.fields, *p.ctx, errors_, p.where);
    pending_.clear();
  }

private:
  void ApplyObjectProperties(const Json& node, Object& o) {
    if (auto n = node.find("name"); n != node.end() && n->is_string()) o.SetName(n->get<std::string>());
    if (auto t = node.find("tag"); t != node.end() && t->is_string()) o.SetTag(t->get<std::string>());
    if (auto l = node.find("layer"); l != node.end()) {
      if (l->is_number_integer()) {
        o.SetLayer(l->get<int>());
      } else if (l->is_string()) {
        const int layer = Layers::FromName(l->get<std::string>());
        if (layer < 0) errors_.push_back(o.Path() + ": unknown layer \"" + l->get<std::string>() + "\"");
        else o.SetLayer(layer);
      }
    }
    ReadContext none(nullptr);
    std::string error;
    Transform& t = o.transform();
    if (auto p = node.find("position"); p != node.end()) {
      Vec3 v;
      if (Codec<Vec3>::Read(*p, v, none, error)) t.SetLocalPosition(v);
      else errors_.push_back(o.Path() + ": position: " + error);
    }
    if (auto r = node.find("rotation"); r != node.end()) {
      Quat q;
      if (Codec<Quat>::Read(*r, q, none, error)) t.SetLocalRotation(q);
      else errors_.push_back(o.Path() + ": rotation: " + error);
    }
    if (auto s = node.find("scale"); s != node.end()) {
      Vec3 v;
      if (s->is_number()) t.SetLocalScale(Vec3(s->get<float>()));
      else if (Codec<Vec3>::Read(*s, v, none, error)) t.SetLocalScale(v);
      else errors_.push_back(o.Path() + ": scale: " + error);
    }
    if (auto a = node.find("active"); a != node.end() && a->is_boolean()) o.SetActive(a->get<bool>());
  }

  void AddComponent(const Json& c, Object& o, ReadContext& ctx) {
    if (!c.is_object() || !c["type"].is_string()) {
      errors_.push_back(o.Path() + ": a component needs a \"type\"");
      return;
    }
    const std::string typeName = c["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || !type->createComponent) {
      errors_.push_back(o.Path() + ": unknown component type \"" + typeName + "\"");
      return;
    }
    Component& comp = o.AddComponent(*type);
    if (auto e = c.find("enabled"); e != c.end() && e->is_boolean()) comp.SetEnabled(e->get<bool>());
    if (auto id = c.find("id"); id != c.end() && id->is_number_integer()) ctx.Bind(id->get<int64_t>(), &comp);
    if (auto f = c.find("fields"); f != c.end()) pending_.push_back({type, Ref<Handled>(&comp), &*f, &ctx, o.Path()});
  }

  void BuildChildren(const Json& node, Object& o, ReadContext& ctx, int depth) {
    auto children = node.find("children");
    if (children == node.end()) return;
    if (!children->is_array()) {
      errors_.push_back(o.Path() + ": \"children\" must be a list");
      return;
    }
    for (auto& child : *children) Build(child, &o, ctx, depth + 1);
  }

  Object* BuildInstance(const Json& node, Object* parent, ReadContext& ctx, int depth) {
    const std::string path = node["template"].is_string() ? node["template"].get<std::string>() : "";
    Template* tmpl = path.empty() ? nullptr : engine_.resources().Load<Template>(path);
    Object* o = nullptr;
    if (tmpl) {
      o = Build(tmpl->tree(), parent, NewScope(), depth + 1);
    } else {
      errors_.push_back("no template at \"" + path + "\"");
    }
    // Keep the tree's shape even when the template is missing, so references still resolve.
    if (!o) o = engine_.CreateObject(node.value("name", path), parent, parent ? nullptr : scene_);
    ApplyObjectProperties(node, *o);
    if (auto id = node.find("id"); id != node.end() && id->is_number_integer()) ctx.Bind(id->get<int64_t>(), o);

    if (auto overrides = node.find("overrides"); overrides != node.end() && overrides->is_array()) {
      for (auto& ov : *overrides) ApplyOverride(ov, *o, ctx);
    }
    if (auto comps = node.find("components"); comps != node.end() && comps->is_array())
      for (auto& c : *comps) AddComponent(c, *o, ctx);
    BuildChildren(node, *o, ctx, depth);
    return o;
  }

  void ApplyOverride(const Json& ov, Object& root, ReadContext& ctx) {
    const std::string path = ov.value("path", std::string());
    Object* target = path.empty() ? &root : root.Find(path);
    if (!target) {
      errors_.push_back(root.Path() + ": override names no object \"" + path + "\"");
      return;
    }
    if (!ov.contains("component")) {  // an override of the object itself
      ApplyObjectProperties(ov, *target);
      return;
    }
    const std::string typeName = ov.value("component", std::string());
    const TypeInfo* type = TypeRegistry::Find(typeName);
    Component* comp = nullptr;
    if (type)
      for (auto& c : target->components())
        if (type->isInstance && type->isInstance(*c)) { comp = c.get(); break; }
    if (!comp) {
      errors_.push_back(target->Path() + ": override names no component \"" + typeName + "\"");
      return;
    }
    if (auto f = ov.find("fields"); f != ov.end())
      pending_.push_back({type, Ref<Handled>(comp), &*f, &ctx, target->Path()});
  }

  Engine& engine_;
  Scene* scene_;
  std::vector<std::string>& errors_;
  std::list<ReadContext> scopes_;  // stable addresses for the pending reads
  std::vector<PendingFields> pending_;
};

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

void SceneBuilder::BuildScene(Engine& engine, const SceneFile& file, Scene& scene, std::vector<std::string>& errors) {
  engine.BeginBuild();
  {
    Builder b(engine, &scene, errors);
    ReadContext& ctx = b.NewScope();
    const Json& tree = file.tree();
    if (auto objects = tree.find("objects"); objects != tree.end() && objects->is_array()) {
      for (auto& node : *objects) b.Build(node, nullptr, ctx);
    } else {
      errors.push_back("a scene file needs an \"objects\" list");
    }
    scene.settings_ = tree.value("settings", Json::object());
    b.ReadAllFields();
  }
  engine.EndBuild();
}

Object* SceneBuilder::BuildTemplate(Engine& engine, const Template& tmpl, Scene* scene, Object* parent,
                                    std::vector<std::string>& errors, const glm::vec3* position,
                                    const glm::quat* rotation) {
  engine.BeginBuild();
  Ref<Object> root;
  {
    Builder b(engine, scene ? scene : &engine.mainScene(), errors);
    root = b.Build(tmpl.tree(), parent, b.NewScope());
    if (root && position) root->transform().SetPosition(*position);
    if (root && rotation) root->transform().SetRotation(*rotation);
    b.ReadAllFields();
  }
  engine.EndBuild();  // a root that destroys itself while waking reads as null
  return root.get();
}

Json SceneBuilder::Write(const Object& root, bool handles) {
  WriteContext ctx(handles ? WriteContext::External::AsHandle : WriteContext::External::AsNull);
  int64_t next = 1;
  AssignIds(root, ctx, next);
  return WriteNode(root, ctx);
}

Object* SceneBuilder::Copy(Engine& engine, const Object& original, Object* parent, std::vector<std::string>& errors) {
  const Json node = Write(original, true);
  engine.BeginBuild();
  Ref<Object> copy;
  {
    Builder b(engine, parent ? parent->scene() : original.scene(), errors);
    copy = b.Build(node, parent, b.NewScope());
    b.ReadAllFields();
  }
  engine.EndBuild();
  return copy.get();
}

}  // namespace engine
