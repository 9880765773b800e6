#pragma once
// The UI room's part of the frame. After LateUpdate it lays out what is active under every
// enabled canvas (a widget shown later takes its place as it is shown), then submits the
// visible images and texts as overlay quads: canvases in ascending sort order (equal
// orders in the order they were enabled), widgets in hierarchy order. It keeps what it
// drew for hit testing, topmost first, and for the touches that the input room lets it
// claim: a finger that goes down on an interactable button belongs to the UI until it
// lifts, and clicks the button if it lifts over it.
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/input/TouchClaimant.h"
#include "engine/ui/Font.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

class Button;
class Canvas;
class Graphic;
class Object;
struct UiDrawContext;

class UiSystem final : public System, public TouchClaimant {
public:
  explicit UiSystem(std::vector<std::filesystem::path> fontDirectories = FontLibrary::DefaultDirectories());
  ~UiSystem() override;

  void AfterLateUpdate() override;

  // Canvases join while enabled (Canvas does this itself). Joining lays the canvas out at
  // once, so code that shows a menu and then moves its widgets keeps its moves.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  // Lays out every enabled canvas with its hidden widgets too, where each would be if it
  // were shown: for tools and checks that measure screens nobody is looking at.
  void LayOutHidden();

  FontLibrary& fonts() { return fonts_; }

  // The topmost raycast-target graphic drawn last frame under the pixel, on an object that
  // is still active; nullptr when none.
  Graphic* Raycast(const Vec2& pixel) const;
  // The button a touch at the pixel would press: the nearest enabled button at or above
  // the topmost graphic there (interactable or not); nullptr when none.
  Button* ButtonAt(const Vec2& pixel) const;

  // Touch routing. PressTouch returns true when the finger went down on an interactable
  // button: the finger is then the UI's until ReleaseTouch.
  bool PressTouch(int64_t finger, const Vec2& pixel) override;
  void MoveTouch(int64_t finger, const Vec2& pixel) override;
  void ReleaseTouch(int64_t finger, const Vec2& pixel, bool cancelled) override;
  bool OwnsTouch(int64_t finger) const;

  // Graphics drawn in the last frame (tests and tools).
  size_t drawnCount() const { return drawn_; }

private:
  struct Hit {
    Ref<Graphic> graphic;
    Rect rect;
  };
  struct Press {
    int64_t finger;
    Ref<Button> button;
  };
  class ComponentKinds;
  void Visit(Object& object, const Rect& parentRect, UiDrawContext* draw, bool root);
  void Prune();

  FontLibrary fonts_;
  std::unique_ptr<ComponentKinds> kinds_;
  std::vector<Ref<Canvas>> canvases_;  // in the order they were enabled
  std::vector<Canvas*> ordered_;       // this frame's drawing order
  std::vector<Hit> hits_;              // last frame's raycast targets, in drawing order
  std::vector<Press> presses_;
  size_t drawn_ = 0;
  bool scanned_ = false;
  bool hiddenToo_ = false;  // LayOutHidden is walking
};

}  // namespace engine
