/*
 * The sources are compiled as they stand, and GlRenderer.cpp sets the uniforms of the mesh and sky
 * programs by name, so renaming one here means renaming it there too. Attribute locations are
 * likewise fixed by number and must agree with the vertex layout that feeds them. The mesh program
 * shades in world space, the sky program turns screen positions back into view rays, and the 2D
 * program works in pixels with y running down.
 */
#pragma once
// GLSL sources of the renderer's programs (OpenGL 3.3 core).
namespace render::shaders {

// Lit surfaces. Texture coordinate v runs up the image, as meshes are authored;
// textures are stored top row first, hence the flip.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
  vUv = vec2(aUv.x, 1.0 - aUv.y);
  gl_Position = uViewProjection * world;
}
)";

// The normal is turned towards the viewer before lighting, which is how both sides of a surface
// get lit. Smoothness both narrows and strengthens the highlight: 0.2 gives an exponent of 32 and
// a factor of 0.4. With a fog range of 50 to 150, a point 100 away has fog 0.5: a normal surface
// goes halfway to the fog colour and keeps 60% of its emission, while an additive one is halved,
// since mixing in fog colour would brighten what lies behind it. The 0.001 guards against a range
// of no length.
inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
uniform vec4 uBaseColor;
uniform sampler2D uBaseMap;
uniform vec3 uEmission;
uniform sampler2D uEmissionMap;
// 0 where a map is the plain white one: reading it would multiply by one.
uniform int uHasBaseMap;
uniform int uHasEmissionMap;
uniform float uSmoothness;
uniform float uUnlit;
uniform int uAdditive;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  vec4 base = vColor * uBaseColor;
  if (uHasBaseMap == 1) base *= texture(uBaseMap, vUv);
  vec3 toCamera = uCameraPosition - vWorld;
  vec3 V = normalize(toCamera);
  vec3 N = normalize(vNormal);
  if (dot(N, V) < 0.0) N = -N;
  vec3 L = normalize(-uSunDirection);
  float diffuse = max(dot(N, L), 0.0);
  float highlight = pow(max(dot(N, normalize(L + V)), 0.0), 8.0 + 120.0 * uSmoothness) * uSmoothness * 2.0;
  float facing = max(dot(N, V), 0.0);
  float rim = pow(1.0 - facing, 3.0);
  // Ambient comes more from above than from below, and a soft fill from the
  // viewer keeps the faces turned to the camera readable when the sun is
  // behind them.
  float ambient = 0.65 + 0.25 * N.y + 0.9 * facing + 0.3 * rim;
  vec3 lit = base.rgb * (uAmbient * ambient + uSunColor * diffuse) + uSunColor * highlight;
  lit = mix(lit, base.rgb, uUnlit);
  vec3 emission = uEmission;
  if (uHasEmissionMap == 1) emission *= texture(uEmissionMap, vUv).rgb;
  float fog = 0.0;
  if (uFog == 1) fog = clamp((length(toCamera) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
  vec3 color;
  if (uAdditive == 1) {
    color = (lit + emission) * (1.0 - fog);
  } else {
    // Glow cuts through the haze a little more than lit surfaces do.
    color = mix(lit, uFogColor, fog) + emission * (1.0 - 0.8 * fog);
  }
  fragColor = vec4(color, base.a);
}
)";

// The background: a gradient by the view ray's height, with a glow around the
// sun. It lies on the far plane (depth 1), so drawn after the solid surfaces
// it fills only what they left uncovered.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The ray runs from the pixel's point on the near plane to its point on the far plane. Powers
// below one make the colour leave the horizon quickly: at a height of 0.1 the upper gradient is
// already about 35% of the way to the top colour. The sun direction is the way its light travels,
// so it is negated to find the sun; the power of 10 makes a wide halo, the power of 400 a small
// bright core.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDirection;
uniform vec3 uSunGlow;
out vec4 fragColor;
void main() {
  vec4 a = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  float h = dir.y;
  vec3 color = h >= 0.0 ? mix(uHorizon, uTop, pow(clamp(h, 0.0, 1.0), 0.45))
                        : mix(uHorizon, uBottom, pow(clamp(-h, 0.0, 1.0), 0.4));
  float s = max(dot(dir, normalize(-uSunDirection)), 0.0);
  color += uSunGlow * (0.3 * pow(s, 10.0) + 0.8 * pow(s, 400.0));
  fragColor = vec4(color, 1.0);
}
)";

// Screen-space quads: position in pixels, texture, colour.
inline constexpr const char* k2DVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The rounded clip measures the distance to the rounded edge, negative inside, and fades alpha
// over one pixel around it. For a 100 x 40 clip at the origin with radius 10, the centre gives -10
// and full alpha, a point on the edge gives 0 and half, and the pixel at (0.5, 0.5) gives about
// 3.4 and none. gl_FragCoord counts rows from the bottom, hence the flip by uScreen.
inline constexpr const char* k2DFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uTextured;  // 0 for the plain white texture: reading it would multiply by one
uniform vec2 uScreen;
// The clip's rectangle (pixels, y down) when its corners are rounded by uClipRadius.
uniform vec4 uClip;
uniform float uClipRadius;
out vec4 fragColor;
void main() {
  fragColor = vColor;
  // A plain shape in a batch with text or a picture is marked by its coordinates.
  if (uTextured == 1 && vUv.x > -500.0) fragColor *= texture(uTexture, vUv);
  if (uClipRadius > 0.0) {
    vec2 p = vec2(gl_FragCoord.x, uScreen.y - gl_FragCoord.y);
    vec2 q = abs(p - (uClip.xy + uClip.zw * 0.5)) - (uClip.zw * 0.5 - vec2(uClipRadius));
    float outside = length(max(q, vec2(0.0))) - uClipRadius;
    fragColor.a *= clamp(0.5 - outside, 0.0, 1.0);
  }
}
)";

}  // namespace render::shaders
