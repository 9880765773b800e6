// The window over SDL2 with its OpenGL ES 3.0 context. Fingers and the left mouse button
// become touches (the mouse as finger Window::kMouseFinger), focus changes and the
// application's trips to the background become focus reports, closing a quit report.
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/platform/internal/WindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::platform_internal {
namespace {

// The requested size, or the default one shrunk to fit the desktop, in the reference aspect.
void ChooseSize(int& w, int& h) {
  constexpr double kAspect = static_cast<double>(Window::kReferenceWidth) / Window::kReferenceHeight;
  if (w > 0 && h > 0) return;
  if (w > 0) { h = static_cast<int>(std::lround(w / kAspect)); return; }
  if (h > 0) { w = static_cast<int>(std::lround(h * kAspect)); return; }
  h = Window::kDefaultHeight;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
    h = std::min(h, static_cast<int>(usable.h * 0.9));
  w = h == Window::kDefaultHeight ? Window::kDefaultWidth : static_cast<int>(std::lround(h * kAspect));
}

class SdlWindow final : public WindowBackend {
public:
  ~SdlWindow() override {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Open(const Settings& settings, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("no video: ") + SDL_GetError();
      return false;
    }
    videoStarted_ = true;
    // Touches come from our own finger handling; SDL must not mirror them as mouse or back.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    // The phone API: OpenGL ES 3.0, so the same shaders run everywhere.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    int w = settings.width, h = settings.height;
    ChooseSize(w, h);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
      return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) != 0 && settings.vsync)
      Log::Warning("vsync unavailable: ", SDL_GetError());
    RefreshSize();
    return true;
  }

  WindowSize size() const override { return size_; }
  float refreshRate() const override {
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
    return static_cast<float>(mode.refresh_rate);  // SDL's 0 is "unspecified" too
  }
  void SwapBuffers() override { SDL_GL_SwapWindow(window_); }

  void PumpEvents(WindowEvents& events) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          events.OnQuit();
          break;
        case SDL_APP_WILLENTERBACKGROUND:
          SetFocus(events, false);
          break;
        case SDL_APP_DIDENTERFOREGROUND:
          SetFocus(events, true);
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetFocus(events, false);
          else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetFocus(events, true);
          else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            RefreshSize();
            events.OnResize(size_);
          }
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
          // Finger positions are fractions of the window, origin at the top-left.
          const Vec2 p{e.tfinger.x * static_cast<float>(size_.width),
                       (1.0f - e.tfinger.y) * static_cast<float>(size_.height)};
          const auto phase = e.type == SDL_FINGERDOWN ? TouchEvent::Phase::Began
                             : e.type == SDL_FINGERUP ? TouchEvent::Phase::Ended
                                                      : TouchEvent::Phase::Moved;
          events.OnTouch({phase, static_cast<int64_t>(e.tfinger.fingerId), p});
          break;
        }
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
            mouseDown_ = true;
            SDL_CaptureMouse(SDL_TRUE);  // the release arrives even outside the window
            Mouse(events, TouchEvent::Phase::Began, FromWindowPoint(e.button.x, e.button.y));
          }
          break;
        case SDL_MOUSEMOTION:
          if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID)
            Mouse(events, TouchEvent::Phase::Moved, FromWindowPoint(e.motion.x, e.motion.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (mouseDown_ && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
            mouseDown_ = false;
            SDL_CaptureMouse(SDL_FALSE);
            Mouse(events, TouchEvent::Phase::Ended, FromWindowPoint(e.button.x, e.button.y));
          }
          break;
        default:
          break;
      }
    }
  }

private:
  void RefreshSize() {
    SDL_GL_GetDrawableSize(window_, &size_.width, &size_.height);
    float ddpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // Displays that report nothing, or nonsense, leave the choice to the face.
    size_.dpi = (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi >= 50 && ddpi <= 1000)
                    ? ddpi
                    : 0.0f;
  }

  // Window points to drawable pixels, origin moved to the bottom-left.
  Vec2 FromWindowPoint(int x, int y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    const float sx = static_cast<float>(size_.width) / static_cast<float>(std::max(w, 1));
    const float sy = static_cast<float>(size_.height) / static_cast<float>(std::max(h, 1));
    return {static_cast<float>(x) * sx, static_cast<float>(size_.height) - static_cast<float>(y) * sy};
  }

  void Mouse(WindowEvents& events, TouchEvent::Phase phase, Vec2 position) {
    lastMouse_ = position;
    events.OnTouch({phase, Window::kMouseFinger, position});
  }

  void SetFocus(WindowEvents& events, bool focused) {
    if (!focused && mouseDown_) {
      // A press that loses the window never sees its release.
      mouseDown_ = false;
      events.OnTouch({TouchEvent::Phase::Cancelled, Window::kMouseFinger, lastMouse_});
    }
    events.OnFocus(focused);
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool videoStarted_ = false;
  WindowSize size_;
  bool mouseDown_ = false;
  Vec2 lastMouse_{0, 0};
};

}  // namespace

std::unique_ptr<WindowBackend> OpenSdlWindow(const WindowBackend::Settings& settings, std::string& error) {
  auto window = std::make_unique<SdlWindow>();
  if (!window->Open(settings, error)) return nullptr;
  return window;
}

}  // namespace engine::platform_internal
