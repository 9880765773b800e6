#include "app/Recorder.h"

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/input/InputSystem.h"

#include <iostream>

namespace app {

using Kind = ReplayEvent::Kind;

std::unique_ptr<Recorder> Recorder::Open(engine::Engine& engine, const std::filesystem::path& file, std::string& error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write the replay file " + file.string();
    return nullptr;
  }
  return std::unique_ptr<Recorder>(new Recorder(engine, std::move(out)));
}

void Recorder::WriteHeader(const ReplayHeader& header) {
  WriteReplayHeader(out_, header);
  out_.flush();
  width_ = header.screenWidth;
  height_ = header.screenHeight;
  dpi_ = header.screenDpi;
}

Recorder::Recorder(engine::Engine& engine, std::ofstream out) : engine_(engine), out_(std::move(out)) {
  between_.reserve(8);
}

void Recorder::Note(ReplayEvent event) {
  // Pauses and commands come between frames: they enter before the next one.
  event.frame = engine_.clock().frameCount() + 1;
  between_.push_back({std::move(event), PendingTouches().size()});
}

const std::vector<engine::TouchEvent>& Recorder::PendingTouches() {
  static const std::vector<engine::TouchEvent> none;
  // The input room joins after the recorder, which stands first among the rooms.
  if (!input_) input_ = engine_.GetSystem<engine::InputSystem>();
  return input_ ? input_->pending() : none;
}

void Recorder::OnPause(bool paused) { Note({.kind = Kind::Pause, .paused = paused}); }

void Recorder::Acted(const Json& command) { Note({.kind = Kind::Act, .act = command}); }

void Recorder::BeforeUpdate() {
  const engine::Clock& clock = engine_.clock();
  const uint64_t frame = clock.frameCount();
  if (clock.unscaledDeltaTime() != frameSeconds_) {
    frameSeconds_ = clock.unscaledDeltaTime();
    WriteReplayEvent(out_, {.kind = Kind::FrameTime, .frame = frame, .seconds = frameSeconds_});
  }
  if (engine::Screen::width() != width_ || engine::Screen::height() != height_ || engine::Screen::dpi() != dpi_) {
    width_ = engine::Screen::width();
    height_ = engine::Screen::height();
    dpi_ = engine::Screen::dpi();
    WriteReplayEvent(out_, {.kind = Kind::Screen, .frame = frame, .width = width_, .height = height_, .dpi = dpi_});
  }
  // The touches and what came between them, in the order they entered.
  const std::vector<engine::TouchEvent>& touches = PendingTouches();
  size_t written = 0;
  auto touchesUpTo = [&](size_t end) {
    for (; written < end && written < touches.size(); ++written)
      WriteReplayEvent(out_, {.kind = Kind::Touch, .frame = frame, .touch = touches[written]});
  };
  for (Between& b : between_) {
    touchesUpTo(b.touchesBefore);
    b.event.frame = frame;
    WriteReplayEvent(out_, b.event);
  }
  touchesUpTo(touches.size());
  between_.clear();
}

void Recorder::EndOfFrame() {
  if (const std::optional<ReplayHash> hash = hashes_.AfterFrame(engine_)) {
    const std::string line = ReplayHashLine(*hash);
    out_ << line << '\n';
    out_.flush();
    std::cerr << line << '\n';
  }
}

void Recorder::Finish() {
  if (finished_) return;
  finished_ = true;
  const ReplayEnd end{.frame = engine_.clock().frameCount(), .hash = StateHash(engine_), .summary = StateSummary()};
  WriteReplayEnd(out_, end);
  out_.flush();
  WriteReplayEnd(std::cerr, end);
}

}  // namespace app
