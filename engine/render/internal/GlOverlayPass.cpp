/*
 * Draws the 2D quads over the finished frame. Each frame the visible quads are turned into
 * triangles on the CPU, uploaded to one streaming buffer and drawn in their list order, with
 * neighbours of the same texture joined into one draw. It draws into whatever framebuffer and
 * viewport are bound and uses the blend function set at the start of the frame.
 */
#include "engine/render/internal/GlPasses.h"

#include <cmath>

namespace engine::render_internal {
namespace {

constexpr int kFloatsPerVertex = 8;  // position, uv, colour
constexpr int kVerticesPerQuad = 6;

}  // namespace

void OverlayPass::Init() {
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
  constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
  // The vertex array records the buffer bound at this moment, so the buffer must be bound first.
  // Later reallocations keep the same buffer name, and these pointers stay valid.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);
  vertices_.reserve(kVerticesPerQuad * kFloatsPerVertex * 256);
}

OverlayPass::~OverlayPass() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &buffer_);
}

void OverlayPass::BuildVertices(const std::vector<Overlay2D::Quad>& quads, size_t begin) {
  vertices_.clear();
  for (size_t i = begin; i < quads.size(); ++i) {
    const Overlay2D::Quad& q = quads[i];
    // Two triangles per quad, sharing the diagonal from min to max. The v coordinate is flipped:
    // min.y takes uvMax.y.
    const float corners[kVerticesPerQuad][4] = {
        {q.min.x, q.min.y, q.uvMin.x, q.uvMax.y}, {q.max.x, q.min.y, q.uvMax.x, q.uvMax.y},
        {q.max.x, q.max.y, q.uvMax.x, q.uvMin.y}, {q.min.x, q.min.y, q.uvMin.x, q.uvMax.y},
        {q.max.x, q.max.y, q.uvMax.x, q.uvMin.y}, {q.min.x, q.max.y, q.uvMin.x, q.uvMin.y}};
    // A turned quad (a spinning loader) turns its corners about its centre.
    const Vec2 centre = (q.min + q.max) * 0.5f;
    const float cosA = std::cos(q.angle), sinA = std::sin(q.angle);
    for (const auto& c : corners) {
      float x = c[0], y = c[1];
      if (q.angle != 0) {
        const float dx = x - centre.x, dy = y - centre.y;
        // A quad from (0, 0) to (4, 2) has its centre at (2, 1); a quarter turn moves the corner
        // (4, 2) to (1, 3).
        x = centre.x + dx * cosA - dy * sinA;
        y = centre.y + dx * sinA + dy * cosA;
      }
      vertices_.insert(vertices_.end(), {x, y, c[2], c[3], q.color.r, q.color.g, q.color.b, q.color.a});
    }
  }
}

void OverlayPass::Draw(const Frame& f) {
  if (!f.overlay || f.overlayBegin >= f.overlay->size()) return;
  const auto& quads = *f.overlay;
  BuildVertices(quads, f.overlayBegin);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const size_t bytes = vertices_.size() * sizeof(float);
  // Ten quads need 1920 bytes and reserve 3840, so the buffer is not reallocated until there are
  // more than twenty. Losing the old contents does no harm, as everything is uploaded again below.
  if (bytes > capacity_) {
    capacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
  const GLuint prog = resources_.programs().overlay;
  glUseProgram(prog);
  glUniform2f(GlResources::Uniform(prog, "uScreen"), static_cast<float>(f.width), static_cast<float>(f.height));
  glUniform1i(GlResources::Uniform(prog, "uTexture"), 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  size_t start = f.overlayBegin;
  // Only neighbours are joined, because later quads must blend over earlier ones: textures A, A,
  // B, A take three draws.
  while (start < quads.size()) {
    size_t end = start + 1;
    while (end < quads.size() && quads[end].texture == quads[start].texture) ++end;
    resources_.BindTexture(quads[start].texture, 0);
    // The vertices begin at overlayBegin, not at quad 0: with overlayBegin 3, quad 5 starts at
    // vertex 12.
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>((start - f.overlayBegin) * kVerticesPerQuad),
                 static_cast<GLsizei>((end - start) * kVerticesPerQuad));
    start = end;
  }
}

}  // namespace engine::render_internal
