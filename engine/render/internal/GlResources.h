#pragma once
// The GPU objects that every pass of the GL backend shares, for the life of the context:
// the shader programs, the primitive meshes with the frame's instance buffer, the textures
// uploaded from Texture assets (with a white texel for untextured draws), and an empty
// vertex array for full-screen triangles. Colour targets are made here too, so a pass
// that needs one of its own (the outline's mask and blur) owns it without repeating how.
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/internal/Frame.h"

#include <GLES3/gl3.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace engine::render_internal {

struct GpuMesh {
  GLuint vao = 0, vertices = 0, indices = 0;
  GLsizei indexCount = 0;
};

// A colour texture with a framebuffer around it.
struct Target {
  GLuint fbo = 0, color = 0;
  int width = 0, height = 0;
};

// (Re)allocates the target at that size; a non-zero `depthStencil` renderbuffer is attached
// as well, so targets can share one depth.
void MakeTarget(Target& target, int width, int height, GLuint depthStencil);
void DeleteTarget(Target& target);

// A program of the two sources; 0 with a reason when it does not compile or link.
GLuint LinkProgram(const char* vertex, const char* fragment, std::string& error);

struct Programs {
  GLuint lit = 0, flat = 0, sky = 0, blur = 0, outline = 0, particle = 0, overlay = 0;
};

class GlResources {
public:
  GlResources() = default;
  GlResources(const GlResources&) = delete;
  GlResources& operator=(const GlResources&) = delete;
  ~GlResources();

  // False with a reason when a program does not build or GL reports an error.
  bool Init(std::string& error);

  const Programs& programs() const { return programs_; }
  static GLint Uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

  // Binds the texture (the white texel when null) to the unit, uploading its pixels on
  // first use and after every change.
  void BindTexture(const Texture* texture, int unit);
  // The texture died: its GL name goes with it.
  void ForgetTexture(uint32_t name);

  // The frame's mesh instances, then one instance per outline marker (from
  // `outlineInstanceBase()` on), in one upload.
  void UploadInstances(const Frame& frame);
  size_t outlineInstanceBase() const { return outlineBase_; }
  // Binds the mesh's vertex array with its per-instance attributes starting at
  // `firstInstance` of the uploaded instances; returns the mesh to draw.
  const GpuMesh& BindMesh(PrimitiveMesh mesh, size_t firstInstance);

  GLuint emptyVao() const { return emptyVao_; }

private:
  bool LinkPrograms(std::string& error);
  void MakeMeshes();
  void MakeWhiteTexel();

  Programs programs_;
  std::array<GpuMesh, kPrimitiveMeshCount> meshes_;
  GLuint emptyVao_ = 0, instanceBuffer_ = 0, white_ = 0;
  size_t instanceCapacity_ = 0, outlineBase_ = 0;
  std::vector<InstanceData> outlineInstances_;
  std::vector<std::pair<uint32_t, Ref<Texture>>> uploaded_;
};

}  // namespace engine::render_internal
