/*
 * Holds the shader text as string constants, which LinkProgram compiles in vertex and fragment
 * pairs. Values pass from attributes through the v-prefixed outputs to the fragment stage, so
 * names and types must agree within a pair. Attribute locations must match the
 * glVertexAttribPointer calls in the C++ code. Uniforms are looked up by name, and GL silently
 * ignores a set to a name it does not find, so a rename must be made on both sides. Each text
 * starts right after the opening parenthesis because the version directive has to be on the first
 * line.
 */
#pragma once
// GLSL ES 3.00 sources of the renderer: the same text runs on phones and on the desktop.
namespace engine::render_internal::shaders {

// Meshes. Instanced: per-instance model matrix (locations 3-6) and colour (7).
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vUv = vec2(aUv.x, 1.0 - aUv.y);  // images are stored top row first
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// Sums ambient and up to eight lights, multiplies by albedo, then adds sheen and lastly fog, so
// fog covers reflections too but leaves alpha alone. uLightCount must not exceed kMaxLights, as
// the loops do not clamp it, and light directions must be unit length. Point and spot light falls
// off as (1 - r²)²: 0.5625 at half the range, 0 at its end. Shadow strength 0.8 with two of four
// comparisons lit leaves 0.6 of light 0. Linear fog from 10 to 30 is half mixed in at distance 20.
inline constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
const int kMaxLights = 8;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform int uLightCount;
uniform vec4 uLightPosition[kMaxLights];   // xyz, w: 0 directional, 1 point, 2 spot
uniform vec4 uLightDirection[kMaxLights];  // xyz travel direction, w range
uniform vec4 uLightColor[kMaxLights];
uniform vec4 uLightCone[kMaxLights];       // x cos outer, y cos inner
uniform vec3 uCameraPosition;
uniform int uFogMode;                      // -1 off, 0 linear, 1 exp, 2 exp2
uniform vec4 uFogColor;
uniform vec3 uFogParams;                   // density, start, end
uniform highp sampler2DShadow uShadowMap;  // the main light's depth, compared
uniform int uShadowOn;
uniform mat4 uShadowMatrix;                // world to the map: xy in 0..1, depth in 0..1
uniform vec4 uShadowParams;                // x a texel in map units, y normal offset (world), z strength
uniform vec4 uShadowFade;                  // xyz the viewer, w where the fade starts
uniform float uShadowFadeEnd;
uniform float uSheen;                      // glass: 0 none, 1 a clear pane
out vec4 fragColor;
// How much of the main light reaches the point: four bilinear comparisons a texel and a
// half apart soften the edge; the point is pushed off its surface by a texel or two so it
// does not shadow itself. Outside the map and far from the viewer nothing is shadowed.
float Sunlit(vec3 n) {
  if (uShadowOn == 0) return 1.0;
  vec3 c = (uShadowMatrix * vec4(vWorld + n * uShadowParams.y, 1.0)).xyz;
  if (any(lessThan(c, vec3(0.0))) || any(greaterThan(c, vec3(1.0)))) return 1.0;
  float t = uShadowParams.x * 0.75;
  float lit = texture(uShadowMap, c + vec3(-t, -t, 0.0)) + texture(uShadowMap, c + vec3(t, -t, 0.0)) +
              texture(uShadowMap, c + vec3(-t, t, 0.0)) + texture(uShadowMap, c + vec3(t, t, 0.0));
  float fade = smoothstep(uShadowFade.w, uShadowFadeEnd, length(vWorld - uShadowFade.xyz));
  return 1.0 - uShadowParams.z * (1.0 - lit * 0.25) * (1.0 - fade);
}
// Glass mirrors the sky more the more it is seen edge-on (Schlick's Fresnel term), catches
// the directional lights' highlights and carries two soft diagonal streaks across each face,
// so a pane seen straight on still reads as glass; all of them make it less see-through.
void AddSheen(vec3 n, inout vec3 color, inout float alpha) {
  vec3 v = normalize(uCameraPosition - vWorld);
  if (dot(n, v) < 0.0) n = -n;
  float fresnel = 0.06 + 0.94 * pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 5.0);
  vec3 r = reflect(-v, n);
  vec3 sky = r.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, r.y) : mix(uAmbientEquator, uAmbientGround, -r.y);
  vec3 highlight = vec3(0.0);
  for (int i = 0; i < uLightCount; ++i)
    if (int(uLightPosition[i].w + 0.5) == 0)
      highlight += uLightColor[i].rgb * pow(max(dot(r, -uLightDirection[i].xyz), 0.0), 120.0);
  float d = vUv.x + vUv.y;
  float streaks = 0.6 * smoothstep(0.1, 0.0, abs(d - 0.6)) + 0.4 * smoothstep(0.04, 0.0, abs(d - 0.82));
  float reflected = fresnel * uSheen;
  color = mix(color, sky * 1.6, reflected) + (highlight + vec3(0.5 * streaks)) * uSheen;
  alpha = clamp(alpha + reflected + (dot(highlight, vec3(0.333)) + 0.3 * streaks) * uSheen, 0.0, 1.0);
}
void main() {
  vec3 n = normalize(vNormal);
  float sunlit = Sunlit(n);
  vec3 light = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
  for (int i = 0; i < uLightCount; ++i) {
    int type = int(uLightPosition[i].w + 0.5);
    vec3 l;
    float attenuation = 1.0;
    if (type == 0) {
      l = -uLightDirection[i].xyz;
    } else {
      vec3 d = uLightPosition[i].xyz - vWorld;
      float dist = length(d);
      l = d / max(dist, 1e-4);
      float r = clamp(dist / uLightDirection[i].w, 0.0, 1.0);
      attenuation = (1.0 - r * r) * (1.0 - r * r);
      if (type == 2) attenuation *= smoothstep(uLightCone[i].x, uLightCone[i].y, dot(-l, uLightDirection[i].xyz));
    }
    if (i == 0) attenuation *= sunlit;  // the first light is the main one when the map is on
    light += uLightColor[i].rgb * max(dot(n, l), 0.0) * attenuation;
  }
  vec4 albedo = texture(uTexture, vUv) * vColor;
  vec3 color = albedo.rgb * light;
  float alpha = albedo.a;
  if (uSheen > 0.0) AddSheen(n, color, alpha);
  if (uFogMode >= 0) {
    float dist = length(vWorld - uCameraPosition);
    float f = uFogMode == 0 ? (uFogParams.z - dist) / max(uFogParams.z - uFogParams.y, 1e-4)
            : uFogMode == 1 ? exp(-uFogParams.x * dist)
                            : exp(-(uFogParams.x * dist) * (uFogParams.x * dist));
    color = mix(uFogColor.rgb, color, clamp(f, 0.0, 1.0));
  }
  fragColor = vec4(color, alpha);
}
)";

// Outline silhouettes: the marker's colour, opaque.
inline constexpr const char* kFlatFragment = R"(#version 300 es
precision mediump float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb, 1.0); }
)";

// A triangle that covers the screen; vNdc in -1..1, vUv in 0..1.
inline constexpr const char* kFullscreenVertex = R"(#version 300 es
out vec2 vNdc;
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: the sky fills only what is empty
}
)";

inline constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 vNdc;
in vec2 vUv;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uBottom;
uniform float uExponent;
out vec4 fragColor;
void main() {
  vec4 p = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(p.xyz / p.w - uCameraPosition);
  float t = pow(abs(dir.y), uExponent);
  fragColor = vec4(mix(uHorizon, dir.y >= 0.0 ? uTop : uBottom, t).rgb, 1.0);
}
)";

// One blur step: four diagonal taps `uOffset` away, summed and scaled.
inline constexpr const char* kBlurFragment = R"(#version 300 es
precision mediump float;
in vec2 vNdc;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uOffset;
uniform float uIntensity;
out vec4 fragColor;
void main() {
  vec4 sum = texture(uSource, vUv + vec2(uOffset.x, uOffset.y)) + texture(uSource, vUv + vec2(-uOffset.x, uOffset.y)) +
             texture(uSource, vUv + vec2(uOffset.x, -uOffset.y)) + texture(uSource, vUv + vec2(-uOffset.x, -uOffset.y));
  fragColor = min(sum * uIntensity, vec4(1.0));
}
)";

// The glow outside the silhouettes, the fill inside them.
inline constexpr const char* kOutlineFragment = R"(#version 300 es
precision mediump float;
in vec2 vNdc;
in vec2 vUv;
uniform sampler2D uMask;
uniform sampler2D uBlur;
uniform float uFill;
out vec4 fragColor;
void main() {
  vec4 mask = texture(uMask, vUv);
  if (mask.a > 0.5) {
    fragColor = vec4(mask.rgb, uFill);
  } else {
    vec4 glow = texture(uBlur, vUv);
    fragColor = vec4(clamp(glow.rgb / max(glow.a, 1e-3), 0.0, 1.0), glow.a);
  }
}
)";

// Camera-facing particles; per instance: centre and size, colour.
inline constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec3 p = aCentreSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * aCentreSize.w;
  vUv = vec2(aCorner.x + 0.5, 0.5 - aCorner.y);
  vColor = aColor;
  gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// Multiplies texel and instance colour channel by channel, alpha included: 0.5 in both gives 0.25.
// The colour is not multiplied by the alpha, which the blend function has to allow for.
// ParticlePass::Draw sets uSoft to 1 for a batch without a texture; BindTexture has then bound the
// white texel, so t starts as opaque white and the colour comes from the instance alone.
// kParticleVertex flips v, so the quad's upper edge samples v = 0, the first row of the image.
inline constexpr const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uSoft;  // no texture: a soft round puff
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  if (uSoft == 1) t.a *= smoothstep(1.0, 0.15, length(vUv - 0.5) * 2.0);
  fragColor = t * vColor;
}
)";

// The 2D overlay, in pixels from the bottom-left.
inline constexpr const char* kOverlayVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With the white texel bound the result is vColor itself, so plain and textured quads can share
// this program. Unlike the mesh and particle shaders, kOverlayVertex passes v on unflipped, so
// whoever fills the vertices must supply it the right way up. Positions map 0 to uScreen onto -1
// to 1: on an 800 by 600 screen, pixel (400, 300) lands at the centre and (800, 600) in the top
// right corner. A zero in uScreen would divide by zero.
inline constexpr const char* kOverlayFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Shadow casters: depth only, from the light. Same attributes as the lit meshes.
inline constexpr const char* kCasterVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0); }
)";

// The body is empty because rasterization writes the depth by itself, yet an ES 3.0 program does
// not link without a fragment stage. It declares no output, so no colour is defined and the target
// should take depth alone. kCasterVertex reads locations 0 and 3 to 6, as kMeshVertex does, so the
// vertex arrays from MakeMeshes fit it unchanged; normals, texture coordinates and colour are left
// unread.
inline constexpr const char* kCasterFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

}  // namespace engine::render_internal::shaders
