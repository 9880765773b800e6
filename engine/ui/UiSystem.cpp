#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Overlay2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <typeinfo>

namespace engine {

// What a component is to the walk. dynamic_cast compares type names on every miss and was
// most of the walk's cost; a component's dynamic type never changes, so the answer is
// kept per type in a small open-addressed table (with more types than slots, the extra
// ones are simply answered afresh each time).
class UiSystem::ComponentKinds {
public:
  enum : uint8_t { kRect = 1, kButton = 2, kGraphic = 4, kCanvas = 8 };

  uint8_t Of(Component& c) {
    const std::type_info* type = &typeid(c);
    // Fibonacci hashing: type records lie at regular strides, so plain low bits clash.
    const uint64_t hash = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(type)) * 0x9E3779B97F4A7C15ull;
    for (size_t i = hash >> (64 - kSlotBits), probes = 0; probes < slots_.size(); ++probes, i = (i + 1) % slots_.size()) {
      Slot& slot = slots_[i];
      if (slot.type == type) return slot.kind;
      if (!slot.type) {
        slot = {type, Classify(c)};
        return slot.kind;
      }
    }
    return Classify(c);
  }

  template <class T> T* First(const Object& object, uint8_t kind) {
    for (auto& c : object.components())
      if (Of(*c) & kind) return static_cast<T*>(c.get());
    return nullptr;
  }

private:
  struct Slot {
    const std::type_info* type = nullptr;
    uint8_t kind = 0;
  };
  static uint8_t Classify(Component& c) {
    return (dynamic_cast<RectTransform*>(&c) ? kRect : 0) | (dynamic_cast<Button*>(&c) ? kButton : 0) |
           (dynamic_cast<Graphic*>(&c) ? kGraphic : 0) | (dynamic_cast<Canvas*>(&c) ? kCanvas : 0);
  }
  static constexpr int kSlotBits = 7;
  std::array<Slot, size_t{1} << kSlotBits> slots_{};
};

UiSystem::UiSystem(std::vector<std::filesystem::path> fontDirectories)
    : fonts_(std::move(fontDirectories)), kinds_(std::make_unique<ComponentKinds>()) {
  ordered_.reserve(16);
  hits_.reserve(256);
  presses_.reserve(8);
}

UiSystem::~UiSystem() = default;

void UiSystem::AddCanvas(Canvas& canvas) {
  const bool known = std::any_of(canvases_.begin(), canvases_.end(), [&](const Ref<Canvas>& c) { return c == &canvas; });
  if (!known) canvases_.emplace_back(&canvas);
  canvas.FitScreen(Screen::width(), Screen::height());
  Visit(canvas.object(), canvas.rect(), nullptr, true);
}

void UiSystem::LayOutHidden() {
  Prune();
  hiddenToo_ = true;
  for (auto& ref : canvases_) {
    Canvas& canvas = *ref;
    canvas.FitScreen(Screen::width(), Screen::height());
    Visit(canvas.object(), canvas.rect(), nullptr, true);
  }
  hiddenToo_ = false;
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return c == &canvas; });
}

void UiSystem::Prune() {
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c || !c->isActiveAndEnabled(); });
}

void UiSystem::AfterLateUpdate() {
  // Canvases enabled before this room joined the engine.
  if (!scanned_) {
    scanned_ = true;
    if (Engine* e = Engine::TryGet())
      for (Canvas* c : e->FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled()) AddCanvas(*c);
  }
  Prune();

  // Drawing order: sort order, then the order canvases were enabled (insertion sort keeps
  // it stable without a buffer).
  ordered_.clear();
  for (auto& ref : canvases_) ordered_.push_back(ref.get());
  for (size_t i = 1; i < ordered_.size(); ++i)
    for (size_t j = i; j > 0 && ordered_[j - 1]->sortOrder > ordered_[j]->sortOrder; --j)
      std::swap(ordered_[j - 1], ordered_[j]);

  hits_.clear();
  drawn_ = 0;
  const int width = Screen::width(), height = Screen::height();
  for (Canvas* canvas : ordered_) {
    canvas->FitScreen(width, height);
    UiDrawContext ctx{Overlay2D::Get(), fonts_, canvas->scaleFactor()};
    Visit(canvas->object(), canvas->rect(), &ctx, true);
  }
}

// Lays out the object and its subtree inside parentRect; with `draw`, also draws it. A
// child holding a canvas of its own is that canvas's business. An inactive subtree is left
// as it is: its widgets take their place as they are shown (RectTransform::OnEnable), so
// the hidden menus of a screen cost the walk nothing.
void UiSystem::Visit(Object& object, const Rect& parentRect, UiDrawContext* draw, bool root) {
  if (!object.activeInHierarchy() && !hiddenToo_) return;
  ComponentKinds& kinds = *kinds_;
  RectTransform* rt = root ? nullptr : kinds.First<RectTransform>(object, ComponentKinds::kRect);
  Rect rect = parentRect;
  if (rt) {
    rect = rt->Layout(parentRect);
  } else if (!root) {
    const Vec2 offset(object.transform().localPosition());
    rect = {parentRect.min - offset, parentRect.max - offset};
  }

  const bool visible = draw && object.activeInHierarchy();
  if (visible) {
    if (rt) rt->UpdateScreenRect();
    for (auto& c : object.components())
      if (kinds.Of(*c) & ComponentKinds::kButton)
        if (auto* button = static_cast<Button*>(c.get()); button->enabled()) button->ApplyTint();
    for (auto& c : object.components()) {
      if (!(kinds.Of(*c) & ComponentKinds::kGraphic)) continue;
      auto* graphic = static_cast<Graphic*>(c.get());
      if (!graphic->enabled()) continue;
      graphic->Draw(*draw, rect);
      ++drawn_;
      if (graphic->raycastTarget) hits_.push_back({graphic, graphic->screenRect()});
    }
  }
  for (const auto& child : object.children()) {
    if (kinds.First<Canvas>(*child, ComponentKinds::kCanvas)) continue;
    Visit(*child, rect, visible ? draw : nullptr, false);
  }
}

Graphic* UiSystem::Raycast(const Vec2& pixel) const {
  for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
    Graphic* g = it->graphic.get();
    if (g && g->isActiveAndEnabled() && g->raycastTarget && it->rect.Contains(pixel)) return g;
  }
  return nullptr;
}

Button* UiSystem::ButtonAt(const Vec2& pixel) const {
  Graphic* g = Raycast(pixel);
  for (Object* o = g ? &g->object() : nullptr; o; o = o->parent())
    for (auto& c : o->components())
      if (kinds_->Of(*c) & ComponentKinds::kButton)
        if (auto* button = static_cast<Button*>(c.get()); button->enabled()) return button;
  return nullptr;
}

bool UiSystem::PressTouch(int64_t finger, const Vec2& pixel) {
  Button* button = ButtonAt(pixel);
  if (!button || !button->IsInteractable()) return false;
  presses_.push_back({finger, button});
  button->SetPressed(true);
  return true;
}

void UiSystem::MoveTouch(int64_t finger, const Vec2& pixel) {
  for (auto& press : presses_)
    if (press.finger == finger)
      if (Button* b = press.button.get()) b->SetPressed(ButtonAt(pixel) == b);
}

void UiSystem::ReleaseTouch(int64_t finger, const Vec2& pixel, bool cancelled) {
  auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.finger == finger; });
  if (it == presses_.end()) return;
  Button* button = it->button.get();
  presses_.erase(it);  // before the click, whose listeners may press again
  if (!button) return;
  button->SetPressed(false);
  if (!cancelled && ButtonAt(pixel) == button) button->Click();
}

bool UiSystem::OwnsTouch(int64_t finger) const {
  return std::any_of(presses_.begin(), presses_.end(), [&](const Press& p) { return p.finger == finger; });
}

}  // namespace engine
