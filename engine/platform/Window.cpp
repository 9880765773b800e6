/*
 * Opens an SDL window with an OpenGL ES context and turns its events into touches, pauses and quit
 * requests. Open builds an Impl step by step and wraps it in a Window once everything has
 * succeeded. After that, PumpEvents routes events through Impl's helpers, which scale positions by
 * the drawable size that RefreshSize last stored. The same size goes to Screen, so touches and the
 * rest of the engine share one pixel space with its origin at the bottom-left.
 */
#include "engine/platform/Window.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

struct Window::Impl {
  Settings settings;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  int drawableW = 0, drawableH = 0;
  float dpi = Screen::kDefaultDpi;
  bool focused = true;
  bool mouseDown = false;
  Vec2 lastMouse{0, 0};

  // The context goes before its window, and both before the video subsystem they depend on. The
  // null checks let a half-built Impl from a failed Open be destroyed too.
  ~Impl() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Runs once in Open and again on each size change. The drawable size is in pixels and can exceed
  // the window size on high-density displays.
  void RefreshSize() {
    SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
    float ddpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window);
    // Displays that report nothing, or nonsense, get the default.
    dpi = (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi >= 50 && ddpi <= 1000)
              ? ddpi
              : Screen::kDefaultDpi;
    Screen::Set(drawableW, drawableH, dpi);
  }

  // Window points to drawable pixels, origin moved to the bottom-left.
  Vec2 FromWindowPoint(int x, int y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    // The max guards against dividing by a zero-sized window. With a 540x1166 window and a
    // 1080x2332 drawable both scales are 2, so point (100, 66) becomes pixel (200, 2200).
    const float sx = static_cast<float>(drawableW) / static_cast<float>(std::max(w, 1));
    const float sy = static_cast<float>(drawableH) / static_cast<float>(std::max(h, 1));
    return {static_cast<float>(x) * sx, static_cast<float>(drawableH) - static_cast<float>(y) * sy};
  }

  void Touch(TouchEvent::Phase phase, int64_t finger, Vec2 position) const {
    if (settings.onTouch) settings.onTouch({phase, finger, position});
  }

  void Mouse(TouchEvent::Phase phase, Vec2 position) {
    // Remembered so that SetFocus can cancel a press at the place the mouse was last seen.
    lastMouse = position;
    Touch(phase, kMouseFinger, position);
  }

  void SetFocus(Engine& engine, bool nowFocused) {
    // Backgrounding and focus events can both report the same change; the repeat stops here, so
    // the engine is told once.
    if (nowFocused == focused) return;
    focused = nowFocused;
    if (!focused && mouseDown) {
      // A press that loses the window never sees its release.
      mouseDown = false;
      Touch(TouchEvent::Phase::Cancelled, kMouseFinger, lastMouse);
    }
    engine.SetPaused(!nowFocused);
  }
};

namespace {

// The requested size, or the default one shrunk to fit the desktop, in the reference aspect.
void ChooseSize(int& w, int& h) {
  // The cast keeps the fraction, about 0.464; dividing the two integers would give 0.
  constexpr double kAspect = static_cast<double>(Window::kReferenceWidth) / Window::kReferenceHeight;
  if (w > 0 && h > 0) return;
  // One given side fixes the other: a width of 540 gives a height of 1163.
  if (w > 0) { h = static_cast<int>(std::lround(w / kAspect)); return; }
  if (h > 0) { w = static_cast<int>(std::lround(h * kAspect)); return; }
  h = Window::kDefaultHeight;
  SDL_Rect usable;
  // If the query fails, the default height stands. A usable height of 1000 gives 900 here and a
  // width of 418 below.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
    h = std::min(h, static_cast<int>(usable.h * 0.9));
  // The default pair is rounded by hand, so an unshrunk height takes its matching width instead of
  // the computed 541.
  w = h == Window::kDefaultHeight ? Window::kDefaultWidth : static_cast<int>(std::lround(h * kAspect));
}

}  // namespace

std::unique_ptr<Window> Window::Open(Settings settings, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return nullptr;
  }
  // Created after the video subsystem has started, since ~Impl shuts that subsystem down. From
  // here on an early return releases whatever was made so far, after the SDL error text has been
  // copied.
  auto impl = std::make_unique<Impl>();
  impl->settings = std::move(settings);
  // Touches come from our own finger handling; SDL must not mirror them as mouse or back.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

  // The phone API: OpenGL ES 3.0, so the same shaders run everywhere.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  // SDL reads these attributes when it creates the window and context, so they have to be set
  // before both calls.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  int w = impl->settings.width, h = impl->settings.height;
  ChooseSize(w, h);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (impl->settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  impl->window = SDL_CreateWindow(impl->settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  flags);
  if (!impl->window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) {
    error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
  // A refused swap interval is not fatal, and it is logged just when vsync was asked for.
  if (SDL_GL_SetSwapInterval(impl->settings.vsync ? 1 : 0) != 0 && impl->settings.vsync)
    Log::Warning("vsync unavailable: ", SDL_GetError());
  // Gives Screen the real drawable size before the first frame, without waiting for a size event.
  impl->RefreshSize();
  Log::Info("window ", impl->drawableW, "x", impl->drawableH, " pixels, ", impl->dpi, " dpi");
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here because destroying impl_ needs the complete Impl type.
Window::~Window() = default;

int Window::width() const { return impl_->drawableW; }
int Window::height() const { return impl_->drawableH; }
bool Window::focused() const { return impl_->focused; }

void Window::SwapBuffers() { SDL_GL_SwapWindow(impl_->window); }

// Drains SDL's queue in arrival order. A quit request does not end the loop, so events queued
// behind it are still handled.
void Window::PumpEvents(Engine& engine) {
  Impl& w = *impl_;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        engine.RequestQuit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        w.SetFocus(engine, false);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        w.SetFocus(engine, true);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) w.SetFocus(engine, false);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) w.SetFocus(engine, true);
        else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) w.RefreshSize();
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions are fractions of the window, origin at the top-left.
        const Vec2 p{e.tfinger.x * static_cast<float>(w.drawableW), (1.0f - e.tfinger.y) * static_cast<float>(w.drawableH)};
        // With a 1080x2332 drawable, a finger at (0.25, 0.25) lands on pixel (270, 1749).
        const auto phase = e.type == SDL_FINGERDOWN   ? TouchEvent::Phase::Began
                           : e.type == SDL_FINGERUP   ? TouchEvent::Phase::Ended
                                                      : TouchEvent::Phase::Moved;
        w.Touch(phase, static_cast<int64_t>(e.tfinger.fingerId), p);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        // Mouse events that SDL synthesises from touches are skipped, as the finger cases already
        // report them.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          w.mouseDown = true;
          SDL_CaptureMouse(SDL_TRUE);  // the release arrives even outside the window
          w.Mouse(TouchEvent::Phase::Began, w.FromWindowPoint(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        // Movement without a press is dropped, so hovering never produces a touch.
        if (w.mouseDown && e.motion.which != SDL_TOUCH_MOUSEID)
          w.Mouse(TouchEvent::Phase::Moved, w.FromWindowPoint(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        // Requires a press still in progress: after a focus loss has cancelled it, the late
        // release must not send Ended as well.
        if (w.mouseDown && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          w.mouseDown = false;
          SDL_CaptureMouse(SDL_FALSE);
          w.Mouse(TouchEvent::Phase::Ended, w.FromWindowPoint(e.button.x, e.button.y));
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace engine
