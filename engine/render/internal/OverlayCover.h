#pragma once
// What an opaque full-screen quad of the 2D overlay hides: every camera and every quad
// drawn before it (a loading screen over a map that is coming in). Nothing hidden is
// drawn, which on a software rasteriser is most of a frame.
#include "engine/render/Overlay2D.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace engine::render_internal {

// The last quad that covers a screen of that size with plain opaque colour, if any.
std::optional<size_t> LastCoveringQuad(const std::vector<Overlay2D::Quad>& quads, int width, int height);

// The draws the overlay takes from quad `begin` on: one per run of quads with one texture.
int OverlayDrawCount(const std::vector<Overlay2D::Quad>& quads, size_t begin);

}  // namespace engine::render_internal
