#include "engine/core/Engine.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/TypeInfo.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <exception>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace engine {

Engine* Engine::current_ = nullptr;

Engine::Engine(Settings settings) : resources_(settings.contentDir) {
  assert(!current_ && "only one Engine may exist at a time");
  // Set before the rest of the constructor so that code called from here on can already reach the
  // engine through Get().
  current_ = this;
  Random::Seed(settings.seed);
  scenes_.push_back(std::unique_ptr<Scene>(new Scene("Main", false)));
  scenes_.front()->loaded_ = true;
  persistent_.reset(new Scene("DontDestroyOnLoad", true));
  persistent_->loaded_ = true;
  LoadProjectSettings();
}

// A project without this file is normal and passes silently. A file that cannot be read or parsed
// is logged, and the engine starts without its layer names.
void Engine::LoadProjectSettings() {
  // Named layers of the project: {"layers": {"8": "Player", ...}}.
  if (!resources_.Exists<TextAsset>("ProjectSettings")) return;
  TextAsset* text = resources_.Load<TextAsset>("ProjectSettings");
  std::string error;
  auto json = text ? ParseJson(text->text(), &error) : std::nullopt;
  if (!json || !json->is_object()) {
    Log::Error("ProjectSettings: ", error.empty() ? "not a JSON object" : error);
    return;
  }
  // Kept in a variable: a range-for over items() of a temporary reads freed memory.
  const Json layers = json->value("layers", Json::object());
  for (auto& [key, name] : layers.items()) {
    char* end = nullptr;
    const long layer = std::strtol(key.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "8x" yields 8 but leaves end at the x
    // and is rejected. A bad entry is skipped and the others still apply.
    if (*end != 0 || layer < 0 || layer >= Layers::kCount || !name.is_string()) {
      Log::Error("ProjectSettings: bad layer entry \"", key, "\"");
      continue;
    }
    Layers::Define(static_cast<int>(layer), name.get<std::string>());
  }
}

Engine::~Engine() {
  // Must come before the rooms are removed, since it calls OnQuit and OnSceneUnloading on them.
  // current_ is cleared last, so Get() still works in a room's destructor.
  Shutdown();
  // Rooms go last and newest first: components may still reach them while being destroyed.
  while (!systems_.empty()) systems_.pop_back();
  systemsByType_.clear();
  current_ = nullptr;
}

Engine& Engine::Get() {
  assert(current_ && "no Engine exists");
  return *current_;
}
Engine* Engine::TryGet() { return current_; }

// --- Hooks ------------------------------------------------------------------------------

void Engine::CallHook(Component& c, void (Component::*hook)(), const char* name) {
  // An exception ends only the hook that threw it; the frame goes on with the next component. Only
  // types derived from std::exception are caught.
  try {
    (c.*hook)();
  } catch (const std::exception& e) {
    Log::Error(c.type().name, ".", name, " on \"", c.object().name(), "\" threw: ", e.what());
  }
}

void Engine::RunHook(const std::vector<Component*>& list, void (Component::*hook)(), const char* name) {
  ++iterating_;
  // By index: a hook may destroy components (their entries turn null) but never adds any
  // (new ones wait in incoming_).
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (!c || !c->started_ || !c->enabled_ || !c->object_->activeInHierarchy_) continue;
    CallHook(*c, hook, name);
  }
  --iterating_;
}

bool Engine::RunsBefore(const Component* a, const Component* b) {
  const int pa = a->priority(), pb = b->priority();
  return pa != pb ? pa < pb : a->sequence_ < b->sequence_;
}

// Adds the sorted `added` to the sorted `list`; both hold no null.
void Engine::MergeSorted(std::vector<Component*>& list, const std::vector<Component*>& added) {
  if (added.empty()) return;
  const bool after = list.empty() || RunsBefore(list.back(), added.front());
  list.insert(list.end(), added.begin(), added.end());
  if (!after) std::sort(list.begin(), list.end(), RunsBefore);  // sequences are unique: a total order
}

void Engine::CompactLists() {
  for (auto* list : {&live_, &starting_, &updates_, &lateUpdates_, &fixedUpdates_}) std::erase(*list, nullptr);
  liveDirty_ = false;
}

void Engine::MergeIncoming() {
  if (incoming_.empty()) return;
  CompactLists();
  std::erase(incoming_, nullptr);
  std::sort(incoming_.begin(), incoming_.end(), RunsBefore);
  MergeSorted(live_, incoming_);
  MergeSorted(starting_, incoming_);
  // One pass per hook over the few newcomers, so each list stays sorted by the merge.
  std::vector<Component*>& added = merging_;
  for (auto [list, bit] : {std::pair{&updates_, kHookUpdate}, std::pair{&lateUpdates_, kHookLateUpdate},
                           std::pair{&fixedUpdates_, kHookFixedUpdate}}) {
    added.clear();
    for (Component* c : incoming_)
      if (c->hooks_ & bit) added.push_back(c);
    MergeSorted(*list, added);
  }
  incoming_.clear();
}

void Engine::RunStarts() {
  MergeIncoming();
  if (starting_.empty()) return;
  ++iterating_;
  bool anyStarted = false;
  for (size_t i = 0; i < starting_.size(); ++i) {
    Component* c = starting_[i];
    if (!c || c->started_ || !c->enabled_ || !c->object_->activeInHierarchy_) continue;
    c->started_ = true;
    anyStarted = true;
    if (c->hooks_ & kHookStart) CallHook(*c, &Component::Start, "Start");
  }
  --iterating_;
  if (anyStarted) std::erase_if(starting_, [](const Component* c) { return c && c->started_; });
}

// --- Lifecycle --------------------------------------------------------------------------

void Engine::Wake(Component& c) {
  if (c.awoken_ || c.destroying_) return;
  c.awoken_ = true;
  // A class derived from a registered type without registering itself may add hooks its
  // type record does not know of: it is listed for every hook.
  const TypeInfo& type = c.type();
  c.hooks_ = std::type_index(typeid(c)) == type.cppType ? type.hooks : kHookStart | kHookUpdate | kHookLateUpdate | kHookFixedUpdate;
  incoming_.push_back(&c);
  Ref<Component> alive(&c);
  CallHook(c, &Component::Awake, "Awake");
  if (alive && c.enabled_ && c.object_->activeInHierarchy_ && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    CallHook(c, &Component::OnEnable, "OnEnable");
  }
}

void Engine::WakeAll(const std::vector<Ref<Component>>& pending) {
  std::vector<Ref<Component>> order = pending;
  std::stable_sort(order.begin(), order.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
    const Component* ca = a.get();
    const Component* cb = b.get();
    // Dead references sort to the end, and two dead ones count as equal, which keeps this a valid
    // ordering for the sort.
    if (!ca || !cb) return ca != nullptr && cb == nullptr;
    const int pa = ca->priority(), pb = cb->priority();
    return pa != pb ? pa < pb : ca->sequence_ < cb->sequence_;
  });
  for (auto& ref : order) {
    Component* c = ref.get();
    // Checked per entry because hooks run earlier in this loop can destroy or deactivate later
    // ones. A component can be listed twice, for example when it is attached and its object is
    // then activated in one build; awoken_ and enabledCalled_ turn the second visit into a no-op.
    if (!c || c->destroying_ || !c->object_->activeInHierarchy_) continue;
    if (!c->awoken_) {
      Wake(*c);
    } else if (c->enabled_ && !c->enabledCalled_) {
      c->enabledCalled_ = true;
      CallHook(*c, &Component::OnEnable, "OnEnable");
    }
  }
}

void Engine::OnComponentAttached(Component& c) {
  // Numbered even during a build, so ties in priority follow the order of attachment.
  c.sequence_ = nextSequence_++;
  if (isBuilding()) {
    pendingWake_.emplace_back(&c);
    return;
  }
  // On an inactive object nothing happens yet; OnActivationChanged wakes the component when the
  // object becomes active.
  if (c.object_->activeInHierarchy_) Wake(c);
}

void Engine::EndBuild() {
  assert(buildDepth_ > 0 && "EndBuild without BeginBuild");
  // Builds nest, and only the outermost end wakes anything. With a depth of 2, the first EndBuild
  // leaves 1 and returns.
  if (--buildDepth_ > 0) return;
  std::vector<Ref<Component>> pending;
  // Taken out before waking, because a hook may start a build of its own and add to pendingWake_.
  pending.swap(pendingWake_);
  WakeAll(pending);
}

void Engine::OnActivationChanged(std::vector<Component*>& components, bool nowActive) {
  // Held as Refs in a separate list, since the hooks below may add or remove components or destroy
  // them.
  std::vector<Ref<Component>> refs(components.begin(), components.end());
  if (nowActive) {
    if (isBuilding()) {
      pendingWake_.insert(pendingWake_.end(), refs.begin(), refs.end());
      return;
    }
    WakeAll(refs);
    return;
  }
  for (auto& ref : refs) {
    Component* c = ref.get();
    if (!c) continue;
    // Delayed calls are dropped for each component here, even one that is disabled or was never
    // awoken.
    scheduler_.CancelAll(c);
    if (c->awoken_ && c->enabledCalled_) {
      c->enabledCalled_ = false;
      CallHook(*c, &Component::OnDisable, "OnDisable");
    }
  }
}

void Engine::OnEnabledChanged(Component& c) {
  // Nothing is lost by returning here for a component that is not awake or not active: Wake and
  // WakeAll read enabled_ themselves when its turn comes. enabledCalled_ then keeps OnEnable and
  // OnDisable strictly alternating.
  if (!c.awoken_ || !c.object_->activeInHierarchy_ || c.destroying_) return;
  if (c.enabled_ && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    CallHook(c, &Component::OnEnable, "OnEnable");
  } else if (!c.enabled_ && c.enabledCalled_) {
    c.enabledCalled_ = false;
    CallHook(c, &Component::OnDisable, "OnDisable");
  }
}

// --- The frame --------------------------------------------------------------------------

void Engine::Tick(float realDelta) {
  clock_.BeginFrame(realDelta);
  RunStarts();

  const int steps = clock_.TakeFixedSteps();
  for (int s = 0; s < steps; ++s) {
    RunHook(fixedUpdates_, &Component::FixedUpdate, "FixedUpdate");
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(Clock::kFixedDeltaTime);
  }

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeforeUpdate();
  RunHook(updates_, &Component::Update, "Update");
  scheduler_.Run();
  tweens_.Update();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate();
  RunHook(lateUpdates_, &Component::LateUpdate, "LateUpdate");
  RunSceneOps();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterLateUpdate();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();

  FlushDestroys();
  if (liveDirty_) CompactLists();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndOfFrame();
}

void Engine::SetPaused(bool paused) {
  for (size_t i = 0; i < live_.size(); ++i) {
    Component* c = live_[i];
    // Unlike ForEachLive, this also reaches components that are disabled or not yet started, as
    // long as their object is active.
    if (!c || !c->object_->activeInHierarchy_) continue;
    try {
      c->OnApplicationPause(paused);
    } catch (const std::exception& e) {
      Log::Error(c->type().name, ".OnApplicationPause threw: ", e.what());
    }
  }
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPause(paused);
}

void Engine::Shutdown() {
  if (shutDown_) return;
  // Set first so that an explicit Shutdown followed by the destructor does the work once.
  shutDown_ = true;
  // Brings in components awoken since the last frame began, so that they get OnApplicationQuit
  // too.
  MergeIncoming();
  for (size_t i = 0; i < live_.size(); ++i)
    if (Component* c = live_[i]) CallHook(*c, &Component::OnApplicationQuit, "OnApplicationQuit");
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnQuit();
  // Pending loads and unloads are dropped without calling their callbacks. Additive scenes then go
  // newest first, followed by the main scene and last the persistent one.
  sceneOps_.clear();
  while (scenes_.size() > 1) UnloadNow(*scenes_.back());
  UnloadNow(*scenes_.front());
  UnloadNow(*persistent_);
  scheduler_.Clear();
  tweens_.Clear();
}

// --- Objects ----------------------------------------------------------------------------

Object* Engine::CreateObject(std::string name, Object* parent, Scene* scene) {
  std::unique_ptr<Object> owned(new Object(*this, std::move(name)));
  Object* o = owned.get();
  // A parent decides the scene and the active state, so the scene argument counts only for a root
  // object.
  if (parent) {
    o->parent_ = parent;
    o->scene_ = parent->scene_;
    o->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(owned));
  } else {
    Scene* s = scene ? scene : &mainScene();
    o->scene_ = s;
    o->activeInHierarchy_ = true;
    s->roots_.push_back(std::move(owned));
  }
  return o;
}

std::unique_ptr<Object> Engine::Detach(Object& o) {
  // Takes the object out of its owner's list and hands ownership to the caller. parent_ and scene_
  // keep their old values, which the caller must update if the object lives on.
  auto& list = o.parent_ ? o.parent_->children_ : o.scene_->roots_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == &o) {
      std::unique_ptr<Object> owned = std::move(*it);
      list.erase(it);
      return owned;
    }
  }
  assert(false && "object is not where its parent says");
  return nullptr;
}

void Engine::Destroy(Object* o) {
  if (!o || o->pendingDestroy_ || !o->IsAlive()) return;
  // Keeps the object from being queued twice. Components have no such mark; a second entry for one
  // is skipped in the flush because its Ref is dead or destroying_ is set.
  o->pendingDestroy_ = true;
  destroyObjects_.emplace_back(o);
}

void Engine::Destroy(Component* c) {
  if (!c || c->destroying_ || !c->IsAlive()) return;
  destroyComponents_.emplace_back(c);
}

// Components go before objects in each round. The limit of 16 rounds stops hooks that keep
// destroying new things from holding up the frame; what remains queued waits for the next flush.
void Engine::FlushDestroys() {
  // Destruction hooks may destroy more; those go in the same flush.
  for (int round = 0; round < 16 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
    std::vector<Ref<Component>> components;
    components.swap(destroyComponents_);
    for (auto& ref : components)
      if (Component* c = ref.get()) DestroyImmediate(c);
    std::vector<Ref<Object>> objects;
    objects.swap(destroyObjects_);
    for (auto& ref : objects)
      if (Object* o = ref.get()) DestroyImmediate(o);
  }
}

void Engine::RemoveFromLive(Component& c) {
  if (!c.awoken_) return;  // only awoken components are listed
  const uint8_t hooks = c.hooks_;
  for (auto [list, listed] : {std::pair{&live_, true}, std::pair{&incoming_, true}, std::pair{&starting_, true},
                              std::pair{&updates_, (hooks & kHookUpdate) != 0},
                              std::pair{&lateUpdates_, (hooks & kHookLateUpdate) != 0},
                              std::pair{&fixedUpdates_, (hooks & kHookFixedUpdate) != 0}})
    if (listed)
      for (auto& entry : *list)
        if (entry == &c) entry = nullptr;
  liveDirty_ = true;
}

void Engine::DestroyComponentNow(Component& c) {
  // Set first so that a hook below that destroys or toggles this component again has no effect. A
  // component that was never awoken gets neither hook. The memory is not freed here.
  c.destroying_ = true;
  scheduler_.CancelAll(&c);
  if (c.awoken_ && c.enabledCalled_) {
    c.enabledCalled_ = false;
    CallHook(c, &Component::OnDisable, "OnDisable");
  }
  if (c.awoken_) CallHook(c, &Component::OnDestroy, "OnDestroy");
  RemoveFromLive(c);
}

void Engine::DestroyImmediate(Component* c) {
  if (!c || c->destroying_ || !c->IsAlive()) return;
  DestroyComponentNow(*c);
  if (c->object_->beingDestroyed_) return;  // goes with its object
  auto& list = c->object_->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == c) {
      list.erase(it);  // frees it
      break;
    }
}

void Engine::DestroyTree(Object& o) {
  // Components of this object, then the children, each while the tree is still whole.
  for (size_t i = 0; i < o.components_.size(); ++i)
    if (!o.components_[i]->destroying_) DestroyComponentNow(*o.components_[i]);
  o.pendingDestroy_ = true;
  o.beingDestroyed_ = true;
  for (size_t i = 0; i < o.children_.size(); ++i) DestroyTree(*o.children_[i]);
}

void Engine::DestroyImmediate(Object* o) {
  if (!o || !o->IsAlive() || o->beingDestroyed_) return;
  // Marked before any hook runs, so a hook that destroys the same object again returns at once.
  o->beingDestroyed_ = true;
  DestroyTree(*o);
  // Detached only after the hooks, which can therefore still reach the parent. Releasing the owner
  // then frees the object.
  std::unique_ptr<Object> owned = Detach(*o);
  owned.reset();
}

void Engine::DontDestroyOnLoad(Object* o) {
  if (!o || o->scene_ == persistent_.get()) return;
  // Must come before parent_ is cleared, because Detach uses parent_ to find the list that owns
  // the object.
  std::unique_ptr<Object> owned = Detach(*o);
  o->parent_ = nullptr;
  o->SetScene(persistent_.get());
  persistent_->roots_.push_back(std::move(owned));
  o->transform_.MarkDirty();
}

Object* Engine::Instantiate(const Object& original, Object* parent) {
  std::vector<std::string> errors;
  Object* copy = SceneBuilder::Copy(*this, original, parent, errors);
  for (auto& e : errors) Log::Error("instantiate \"", original.name(), "\": ", e);
  return copy;
}

Object* Engine::Instantiate(const Template& original, Object* parent) {
  std::vector<std::string> errors;
  Object* o = SceneBuilder::BuildTemplate(*this, original, parent ? parent->scene() : nullptr, parent, errors);
  for (auto& e : errors) Log::Error("template \"", original.path(), "\": ", e);
  return o;
}

Object* Engine::Instantiate(const Template& original, const Vec3& position, const Quat& rotation, Object* parent) {
  std::vector<std::string> errors;
  Object* o = SceneBuilder::BuildTemplate(*this, original, parent ? parent->scene() : nullptr, parent, errors,
                                          &position, &rotation);
  for (auto& e : errors) Log::Error("template \"", original.path(), "\": ", e);
  return o;
}

void Engine::ForEachRoot(const std::function<bool(Object&)>& visit) const {
  // A visitor that returns false ends the whole walk, including the scenes not yet reached.
  for (auto& scene : scenes_)
    for (size_t i = 0; i < scene->roots_.size(); ++i)
      if (!visit(*scene->roots_[i])) return;
  for (size_t i = 0; i < persistent_->roots_.size(); ++i)
    if (!visit(*persistent_->roots_[i])) return;
}

Object* Engine::FindObject(std::string_view name, bool includeInactive) const {
  const Object* found = nullptr;
  ForEachRoot([&](Object& root) {
    root.VisitDepthFirst(includeInactive, [&](const Object& o) {
      if (o.name() == name) found = &o;
      // Both callbacks stop as soon as something is found, so the result is the first match in
      // scene order, then in tree order.
      return found == nullptr;
    });
    return found == nullptr;
  });
  return const_cast<Object*>(found);
}

std::vector<Object*> Engine::FindObjectsWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  ForEachRoot([&](Object& root) {
    root.VisitDepthFirst(false, [&](const Object& o) {
      if (o.tag() == tag) out.push_back(const_cast<Object*>(&o));
      return true;
    });
    return true;
  });
  return out;
}

// --- Scenes -----------------------------------------------------------------------------

std::vector<Scene*> Engine::loadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_) out.push_back(s.get());
  return out;
}

Scene* Engine::FindScene(std::string_view name) const {
  // When two scenes share a name, the one earlier in the list is returned. The persistent scene is
  // not searched.
  for (auto& s : scenes_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

bool Engine::LoadMainScene(std::string_view path) {
  SceneFile* file = resources_.Load<SceneFile>(path);
  // The file is loaded before anything is unloaded, so a failure leaves the current scenes as they
  // were.
  if (!file) return false;
  while (scenes_.size() > 1) UnloadNow(*scenes_.back());
  UnloadNow(*scenes_.front());
  // UnloadNow empties the main scene but keeps it in slot 0, so it is replaced here. Content
  // errors are logged and the load still returns true, unlike an additive load.
  scenes_.front().reset(new Scene(std::string(path), false));
  Scene& scene = *scenes_.front();
  std::vector<std::string> errors;
  SceneBuilder::BuildScene(*this, *file, scene, errors);
  for (auto& e : errors) Log::Error("scene: ", e);
  scene.loaded_ = true;
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneLoaded(scene);
  return true;
}

bool Engine::LoadSceneAsync(std::string_view path, std::function<void(Scene*, LoadStatus)> onDone) {
  // Only existence is checked now. The file is read when the operation comes due, so an accepted
  // request can still end with Failed.
  if (!resources_.Exists<SceneFile>(path)) {
    Log::Error("scene \"", path, "\" does not exist; load request rejected");
    return false;
  }
  sceneOps_.push_back({SceneOp::Load, std::string(path), nullptr, clock_.frameCount(), std::move(onDone), nullptr});
  return true;
}

void Engine::UnloadSceneAsync(Scene* scene, std::function<void(LoadStatus)> onDone) {
  sceneOps_.push_back({SceneOp::Unload, {}, scene, clock_.frameCount(), nullptr, std::move(onDone)});
}

void Engine::UnloadNow(Scene& scene) {
  // Rooms are told first, while the scene's objects still exist.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneUnloading(scene);
  while (!scene.roots_.empty()) {
    Object* root = scene.roots_.back().get();
    if (root->beingDestroyed_) {
      scene.roots_.pop_back();
      continue;
    }
    DestroyImmediate(root);
  }
  scene.loaded_ = false;
  // The main and persistent scenes stay allocated because mainScene() and persistentScene()
  // dereference them. Any other scene is freed below, so callers must not use their reference
  // afterwards.
  if (&scene == scenes_.front().get() || &scene == persistent_.get()) return;
  std::erase_if(scenes_, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
}

void Engine::RunSceneOps() {
  // Requests made in this frame complete on a later one.
  std::vector<SceneOp> due;
  for (auto it = sceneOps_.begin(); it != sceneOps_.end();) {
    // With the default of 1, a request made in frame 10 is due in frame 11; with 3 it is due in
    // frame 13.
    if (it->requestedFrame + static_cast<uint64_t>(sceneOpFrames_) <= clock_.frameCount()) {
      // Moved to a separate list before any callback runs, because a callback may request another
      // scene and so change sceneOps_.
      due.push_back(std::move(*it));
      it = sceneOps_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& op : due) {
    if (op.kind == SceneOp::Load) {
      std::string error;
      SceneFile* file = resources_.Load<SceneFile>(op.path);
      if (!file) {
        if (op.onLoaded) op.onLoaded(nullptr, LoadStatus::Failed);
        continue;
      }
      scenes_.push_back(std::unique_ptr<Scene>(new Scene(op.path, false)));
      Scene& scene = *scenes_.back();
      std::vector<std::string> errors;
      SceneBuilder::BuildScene(*this, *file, scene, errors);
      for (auto& e : errors) Log::Error("scene: ", e);
      if (!errors.empty()) {
        // A scene with faulty content is not played half-built: its caller is told it failed.
        Log::Error("scene \"", op.path, "\" has ", errors.size(), " content error(s); its load failed");
        // Frees the scene as well, so the callback gets null.
        UnloadNow(scene);
        if (op.onLoaded) op.onLoaded(nullptr, LoadStatus::Failed);
        continue;
      }
      scene.loaded_ = true;
      // Rooms hear of the scene before the requester does, so the callback runs with their
      // handling already done.
      for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneLoaded(scene);
      if (op.onLoaded) op.onLoaded(&scene, LoadStatus::Succeeded);
    } else {
      // Starting at the second entry means the main scene cannot be unloaded this way, and the
      // persistent one is not in the list. The pointer is only compared here, so one left from an
      // earlier unload is not dereferenced, and a scene that is not found reports Failed.
      const bool known = std::any_of(scenes_.begin() + 1, scenes_.end(),
                                     [&](const std::unique_ptr<Scene>& s) { return s.get() == op.scene; });
      if (known) UnloadNow(*op.scene);
      if (op.onUnloaded) op.onUnloaded(known ? LoadStatus::Succeeded : LoadStatus::Failed);
    }
  }
}

}  // namespace engine
