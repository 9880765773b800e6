#pragma once
// Records a run into a replay file as it plays: a room of the frame, added before input so
// it reads the frame's touches before input takes them. Each frame writes what entered
// before it (its real time when it changes, the screen when it changes, the touches, the
// pauses and returns, the driver's direct changes, in the order they came) and, once a
// second, the state's hash, which it also prints on standard error. Writing is buffered
// and flushed with each hash line, so a run that is killed keeps all but its last second.
#include "app/ReplayFile.h"
#include "app/StateHash.h"

#include "engine/core/System.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <vector>

namespace engine {
class Engine;
class InputSystem;
struct TouchEvent;
}  // namespace engine

namespace app {

class Recorder final : public engine::System {
public:
  // Opens `file`; nullptr with `error` when it cannot be written. The recorder is added to
  // the engine before the other rooms, and the header written once the store is open.
  static std::unique_ptr<Recorder> Open(engine::Engine& engine, const std::filesystem::path& file, std::string& error);
  void WriteHeader(const ReplayHeader& header);

  void BeforeUpdate() override;
  void EndOfFrame() override;
  void OnPause(bool paused) override;
  // A driver command that changed the game directly, before the next frame.
  void Acted(const Json& command);
  // Writes the end line with the state the run ends in.
  void Finish();

private:
  Recorder(engine::Engine& engine, std::ofstream out);
  // An event that came between two frames, with how many touches were queued before it.
  struct Between {
    ReplayEvent event;
    size_t touchesBefore;
  };
  void Note(ReplayEvent event);
  const std::vector<engine::TouchEvent>& PendingTouches();

  engine::Engine& engine_;
  engine::InputSystem* input_ = nullptr;
  std::ofstream out_;
  std::vector<Between> between_;
  StateHashClock hashes_;
  float frameSeconds_ = -1;
  int width_ = 0, height_ = 0;
  float dpi_ = 0;
  bool finished_ = false;
};

}  // namespace app
