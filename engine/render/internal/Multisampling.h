#pragma once
// How many samples per pixel the frame target is drawn with: the count asked for where the
// context offers it, else the largest it offers below that; one sample (no multisampling)
// for a request under two or a context that offers nothing in between.
#include <span>
#include <string>

namespace engine::render_internal {

// `offered`: the sample counts the context can give the frame's colour and depth, any order.
int ChooseSampleCount(int requested, std::span<const int> offered);

// The log line for a choice that falls short of the request; empty when it does not.
std::string SampleCountNote(int requested, int chosen);

}  // namespace engine::render_internal
