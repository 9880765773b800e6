#pragma once
// A scene object: a node of a tree with a transform, a name, a tag, a layer, an active flag
// and components. Scenes own their root objects; an object owns its children and its
// components. Create objects with Engine::CreateObject, destroy them with Engine::Destroy.
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class Scene;
class Engine;
struct TypeInfo;

class Object final : public Handled {
public:
  ~Object() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  Object* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Object* GetChild(size_t i) const { return children_[i].get(); }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  // Child by slash-separated path of names ("Hands/Left"); nullptr when absent.
  Object* Find(std::string_view path) const;
  // "Root/Child/Leaf" from the scene root.
  std::string Path() const;

  // Moves the object under `parent` (nullptr: to the roots of its scene). With
  // keepWorldPose the world pose is kept; otherwise the local pose is.
  void SetParent(Object* parent, bool keepWorldPose = true);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  bool pendingDestroy() const { return pendingDestroy_; }

  // Components
  template <class T, class... Args> T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  Component& AddComponent(const TypeInfo& type);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T> T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = Cast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = Cast<T>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects only when includeInactive.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitDepthFirst(includeInactive, [&](const Object& o) {
      found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitDepthFirst(includeInactive, [&](const Object& o) {
      for (auto& c : o.components_)
        if (auto* t = Cast<T>(c.get())) out.push_back(t);
      return true;
    });
    return out;
  }
  // This object first, then its parents.
  template <class T> T* GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  // Visits this object and its descendants depth first (children in order); stops when the
  // visitor returns false. Inactive objects (and their subtrees) are skipped unless asked.
  // Returns false when stopped early.
  bool VisitDepthFirst(bool includeInactive, const std::function<bool(const Object&)>& visit) const;

  template <class T> static T* Cast(Component* c);

private:
  friend class Engine;
  friend class Scene;
  friend class Component;
  Object(Engine& engine, std::string name);

  void Attach(std::unique_ptr<Component> component);
  void UpdateActiveInHierarchy(std::vector<Component*>& changed);
  void SetScene(Scene* scene);

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool pendingDestroy_ = false;
  bool beingDestroyed_ = false;
  Transform transform_{*this};
  Scene* scene_ = nullptr;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/Component.h"

template <class T> T* engine::Object::Cast(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else {
    return dynamic_cast<T*>(c);
  }
}
