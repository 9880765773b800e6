/*
 * Picks a multisample count no higher than the request and words the log line for a shortfall.
 */
#include "engine/render/internal/Multisampling.h"

#include "engine/core/Log.h"

namespace engine::render_internal {

int ChooseSampleCount(int requested, std::span<const int> offered) {
  if (requested < 2) return 1;
  // Starting at 1 makes an empty list mean no multisampling; a request of 4 against {8, 2} gives
  // 2.
  int best = 1;
  for (int count : offered)
    if (count <= requested && count > best) best = count;
  return best;
}

std::string SampleCountNote(int requested, int chosen) {
  if (requested < 2 || chosen >= requested) return {};
  if (chosen < 2) return Log::Join("renderer: ", requested, "x multisampling asked for, the context offers none; edges are not smoothed");
  return Log::Join("renderer: ", requested, "x multisampling asked for, the context offers at most ", chosen, "x; drawing with ",
                   chosen, "x");
}

}  // namespace engine::render_internal
