/*
 * Maintains the tree of scene objects: who owns whom, sibling order, and which objects are active.
 * Moving an object transfers its unique_ptr between a parent's children and a scene's roots. A
 * change of parent or active flag then runs down the subtree and collects the components affected,
 * and the engine is told once, after all flags are up to date.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeInfo.h"

#include <cassert>

namespace engine {

Object::Object(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Object::~Object() {
  // Children and components go first, while this object is still whole.
  children_.clear();
  components_.clear();
}

// A root is looked up in its scene, so an object without a parent needs scene_ set. Gives -1 when
// the list doesn't hold it.
int Object::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Object::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  const int from = SiblingIndex();
  if (from < 0) return;
  // The index is the final position, counted after removal: moving A to 2 in A, B, C gives B, C,
  // A. The upper clamp equals the shortened list's size, so the insert is at most at its end.
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  auto self = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, std::move(self));
}

// Takes the first child matching each part and returns null once a part has no match. An empty
// path gives this object.
Object* Object::Find(std::string_view path) const {
  const Object* at = this;
  while (!path.empty() && at) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    for (auto& c : at->children_)
      if (c->name_ == part) { next = c.get(); break; }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(at);
}

std::string Object::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void Object::SetScene(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetScene(scene);
}

void Object::SetParent(Object* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  for (Object* p = parent; p; p = p->parent_)
    assert(p != this && "an object cannot become its own descendant");
  // Read before the move, because world values depend on the parent chain that is about to change.
  const Vec3 worldPos = transform_.position();
  const Quat worldRot = transform_.rotation();
  const Vec3 worldScale = transform_.lossyScale();

  std::unique_ptr<Object> self = engine_.Detach(*this);
  if (parent) {
    parent_ = parent;
    SetScene(parent->scene_);
    parent->children_.push_back(std::move(self));
  } else {
    parent_ = nullptr;
    Scene* target = scene_ ? scene_ : &engine_.mainScene();
    SetScene(target);
    target->roots_.push_back(std::move(self));
  }
  if (keepWorldPose) {
    const Vec3 parentScale = parent ? parent->transform_.lossyScale() : Vec3(1);
    // Divides by the parent's scale without dividing by zero, then restores its sign: world 3
    // under parent -2 gives -1.5.
    transform_.localScale_ = worldScale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) * glm::sign(parentScale);
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
  }
  transform_.MarkDirty();

  std::vector<Component*> changed;
  UpdateActiveInHierarchy(changed);
  if (!changed.empty()) engine_.OnActivationChanged(changed, activeInHierarchy_);
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  std::vector<Component*> changed;
  UpdateActiveInHierarchy(changed);
  if (!changed.empty()) engine_.OnActivationChanged(changed, activeInHierarchy_);
}

void Object::UpdateActiveInHierarchy(std::vector<Component*>& changed) {
  const bool now = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr);
  // A child's state depends on its own flag and its parent's state, so an unchanged object ends
  // the walk here. Everything collected has switched the same way, which lets callers pass one
  // flag for the whole list.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (auto& c : components_) changed.push_back(c.get());
  for (auto& child : children_) child->UpdateActiveInHierarchy(changed);
}

void Object::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Set before the engine is notified, so the component already knows its object by then.
  c.object_ = this;
  components_.push_back(std::move(component));
  engine_.OnComponentAttached(c);
}

Component& Object::AddComponent(const TypeInfo& type) {
  assert(type.createComponent && "type is abstract or not a component");
  auto component = type.createComponent();
  Component& ref = *component;
  Attach(std::move(component));
  return ref;
}

bool Object::VisitDepthFirst(bool includeInactive, const std::function<bool(const Object&)>& visit) const {
  // Returning true skips just this subtree; false would end the whole walk, siblings included.
  if (!includeInactive && !activeInHierarchy_) return true;
  if (!visit(*this)) return false;
  for (auto& child : children_)
    if (!child->VisitDepthFirst(includeInactive, visit)) return false;
  return true;
}

}  // namespace engine
