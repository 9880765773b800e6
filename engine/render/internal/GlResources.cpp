/*
 * Creates the GL objects the passes share and feeds them frame data. Init links the programs,
 * builds a vertex array per primitive mesh and registers the hook through which a dying Texture
 * gives up its GL name. In a frame, UploadInstances fills one buffer that BindMesh then points
 * into, so it must run before the draws that use it. BindTexture uploads lazily, comparing the
 * revision stored on the texture with its current one, and records the names it made in uploaded_
 * for the destructor.
 */
#include "engine/render/internal/GlResources.h"

#include "engine/core/Log.h"
#include "engine/render/internal/GlShaders.h"

#include <algorithm>
#include <cstddef>

namespace engine::render_internal {
namespace {

// Returns 0 and fills error on failure, with the shader already deleted. The log is cut to the
// 2048-byte array, whose zero fill keeps it terminated even if GL writes nothing.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::array<char, 2048> log{};
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string("shader does not compile: ") + log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GLuint LinkProgram(const char* vertex, const char* fragment, std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return 0;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader just marks it; GL frees it along with the program, so callers have
  // one name to look after.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::array<char, 2048> log{};
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string("shader program does not link: ") + log.data();
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

namespace {

// The resources whose textures a dying Texture releases; one context at a time.
GlResources* gLive = nullptr;

}  // namespace

// Existing names are reused, so a resize keeps the framebuffer and texture names that others may
// hold. Passing 0 for depthStencil leaves an earlier attachment in place rather than detaching it.
// On return the target's framebuffer and texture are still bound, and an incomplete target is
// logged but kept.
void MakeTarget(Target& t, int width, int height, GLuint depthStencil) {
  if (!t.fbo) glGenFramebuffers(1, &t.fbo);
  if (!t.color) glGenTextures(1, &t.color);
  t.width = width;
  t.height = height;
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // There is one mip level, and GL's default minifying filter expects a full chain; without this
  // line the texture would be incomplete and could not be sampled properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  if (depthStencil) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("renderer: render target ", width, "x", height, " is incomplete");
}

// A shared depth/stencil renderbuffer is not deleted, as it belongs to whoever passed it to
// MakeTarget. Zeroing the struct lets MakeTarget build the target afresh.
void DeleteTarget(Target& t) {
  glDeleteFramebuffers(1, &t.fbo);
  glDeleteTextures(1, &t.color);
  t = {};
}

bool GlResources::Init(std::string& error) {
  if (!LinkPrograms(error)) return false;
  MakeMeshes();
  glGenVertexArrays(1, &emptyVao_);
  // MakeMeshes leaves the last mesh's vertex array bound, and a later element buffer binding would
  // be recorded in it.
  glBindVertexArray(0);
  MakeWhiteTexel();
  outlineInstances_.reserve(64);
  // The hook is set last, so an Init that fails does not register this object. The lambda captures
  // nothing and finds the instance through gLive, which a later Init takes over.
  gLive = this;
  Texture::releaseGpu = [](uint32_t name) {
    if (gLive) gLive->ForgetTexture(name);
  };
  return true;
}

GlResources::~GlResources() {
  // The hook goes before the loop below, so that no ForgetTexture can erase from uploaded_ while
  // it is being walked. If another instance has taken over gLive, its hook stays.
  if (gLive == this) {
    gLive = nullptr;
    Texture::releaseGpu = nullptr;
  }
  // Textures outlive the context: they upload again to the next renderer.
  for (auto& [name, texture] : uploaded_) {
    // A gpuName of 0 is what makes the next BindTexture generate a name, so a surviving texture
    // must not keep one from this context.
    if (Texture* t = texture.get()) t->gpuName = t->gpuRevision = 0;
    glDeleteTextures(1, &name);
  }
  for (auto& m : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
  }
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteTextures(1, &white_);
  const Programs& p = programs_;
  // GL ignores program 0, which covers the fields left unset when LinkPrograms stopped early.
  for (GLuint program : {p.lit, p.flat, p.sky, p.blur, p.outline, p.particle, p.overlay}) glDeleteProgram(program);
}

// Stops at the first failure, leaving the remaining fields at 0 and the linked ones for the
// destructor. A new program needs a field in Programs, an entry here and one in the destructor's
// list.
bool GlResources::LinkPrograms(std::string& error) {
  struct Source {
    GLuint* program;
    const char* vs;
    const char* fs;
  };
  Programs& p = programs_;
  for (const Source& s : {Source{&p.lit, shaders::kMeshVertex, shaders::kLitFragment},
                          Source{&p.flat, shaders::kMeshVertex, shaders::kFlatFragment},
                          Source{&p.sky, shaders::kFullscreenVertex, shaders::kSkyFragment},
                          Source{&p.blur, shaders::kFullscreenVertex, shaders::kBlurFragment},
                          Source{&p.outline, shaders::kFullscreenVertex, shaders::kOutlineFragment},
                          Source{&p.particle, shaders::kParticleVertex, shaders::kParticleFragment},
                          Source{&p.overlay, shaders::kOverlayVertex, shaders::kOverlayFragment}}) {
    *s.program = LinkProgram(s.vs, s.fs, error);
    if (!*s.program) return false;
  }
  return true;
}

// Each primitive mesh, with the shared instance buffer's attributes (pointed per draw).
void GlResources::MakeMeshes() {
  glGenBuffers(1, &instanceBuffer_);
  for (int m = 0; m < kPrimitiveMeshCount; ++m) {
    const MeshData& data = GetPrimitiveMesh(static_cast<PrimitiveMesh>(m));
    GpuMesh& g = meshes_[static_cast<size_t>(m)];
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // Locations 3 to 6 take the model matrix's columns and 7 the colour. Enabling and divisors are
    // vertex array state, so they are set once; the pointers wait for BindMesh, which knows the
    // first instance.
    for (GLuint a = 3; a <= 7; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    glGenBuffers(1, &g.indices);
    // The element buffer binding is stored in the vertex array, so it must happen while g.vao is
    // bound; BindMesh then need not bind it again. The indices are 16-bit, which draws must match
    // with GL_UNSIGNED_SHORT.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    g.indexCount = static_cast<GLsizei>(data.indices.size());
  }
}

// Shaders multiply the texel by a colour, so white leaves that colour as it is and untextured
// draws need no program of their own.
void GlResources::MakeWhiteTexel() {
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void GlResources::BindTexture(const Texture* texture, int unit) {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  if (!texture) {
    glBindTexture(GL_TEXTURE_2D, white_);
    return;
  }
  if (texture->gpuName == 0) {
    glGenTextures(1, &texture->gpuName);
    uploaded_.emplace_back(texture->gpuName, Ref<Texture>(const_cast<Texture*>(texture)));
  }
  glBindTexture(GL_TEXTURE_2D, texture->gpuName);
  // A changed revision uploads the whole image again under the same name. Rows are tightly packed,
  // hence the alignment of 1.
  if (texture->gpuRevision != texture->revision()) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    texture->gpuRevision = texture->revision();
  }
}

// The entry must go with the name: GL may hand the same number out again, and a stale entry would
// make the destructor delete a texture it no longer describes.
void GlResources::ForgetTexture(uint32_t name) {
  std::erase_if(uploaded_, [&](const auto& entry) { return entry.first == name; });
  glDeleteTextures(1, &name);
}

void GlResources::UploadInstances(const Frame& f) {
  outlineInstances_.clear();
  for (const auto& o : f.outlines) outlineInstances_.push_back({o.model, o.color});
  // With 300 mesh instances and 5 markers the markers start at index 300 and the count is 305, so
  // a full buffer grows to 610. Reallocating drops the old contents, which is fine because both
  // parts are written again below.
  outlineBase_ = f.instances.size();
  const size_t count = f.instances.size() + outlineInstances_.size();
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  if (count > instanceCapacity_) {
    instanceCapacity_ = std::max<size_t>(count * 2, 256);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(InstanceData)), nullptr, GL_STREAM_DRAW);
  }
  if (!f.instances.empty())
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(f.instances.size() * sizeof(InstanceData)), f.instances.data());
  if (!outlineInstances_.empty())
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(outlineBase_ * sizeof(InstanceData)),
                    static_cast<GLsizeiptr>(outlineInstances_.size() * sizeof(InstanceData)), outlineInstances_.data());
}

// Instance 0 of the following draw reads entry firstInstance, since the byte offset is built into
// the pointers. They stay in the mesh's vertex array until the next call, so each draw that starts
// elsewhere has to call this again.
const GpuMesh& GlResources::BindMesh(PrimitiveMesh which, size_t firstInstance) {
  const GpuMesh& mesh = meshes_[static_cast<size_t>(which)];
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const size_t base = firstInstance * sizeof(InstanceData);
  for (GLuint col = 0; col < 4; ++col)
    glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(base + offsetof(InstanceData, model) + col * sizeof(Vec4)));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                        reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
  return mesh;
}

}  // namespace engine::render_internal
