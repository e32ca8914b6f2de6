/*
 * Holds the renderer's GLSL as compile-time string views, one per shader stage, with no code that
 * compiles or binds them. A vertex and a fragment stage join by the names and types of their in
 * and out variables, so the fullscreen triangle feeds both the composite and the present stage
 * through vNdc. Attribute locations and uniform names are the contract with the drawing code, and
 * renaming one here means renaming it there. Each literal must begin with the version line at its
 * very first character: InDialect matches it as a prefix, and a leading newline would send the
 * desktop text to an ES context unchanged.
 */
#pragma once

#include <string_view>

// GLSL 3.30 core sources of the renderer; ShaderDialect turns them into GLSL ES 3.00 for WebGL 2.
// Colours are treated as display values (no gamma conversion), the way the game's palette was picked.
namespace engine::shader_sources {

// Lit, unlit and outline surfaces. uMode: 0 lit, 1 unlit, 2 flat colour (outline hull).
inline constexpr std::string_view kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aOutlineNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec4 uMainTexST;
uniform float uOutline;
uniform float uShadowNormalOffset;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadowPosition;
void main() {
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec4 world = uModel * vec4(aPosition, 1.0);
    if (uOutline > 0.0) world.xyz += normalize(uNormalMatrix * aOutlineNormal) * uOutline;
    vWorldPosition = world.xyz;
    vNormal = n;
    // Mesh uvs start at the bottom left; image rows are stored from the top.
    vec2 uv = aUv * uMainTexST.xy + uMainTexST.zw;
    vUv = vec2(uv.x, 1.0 - uv.y);
    vShadowPosition = uLightViewProjection * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// The shadow lookup first tests the position in the sun box's own 0..1 range, where anything
// outside counts as lit, and only then scales it by uShadowMapFraction to reach the drawn part of
// the map. The factor 12 in the fade pairs with the mapSize / 12 margin in SunShadowBox::Fit: on a
// 1024 map shadows reach full strength about 85 texels from the box's edge, so change both
// together. Fog mode 1 is linear, 3 squared exponential, and other non-zero modes plain
// exponential. With linear fog from 10 to 50, a point at 30 is half fogged. uLightDirection points
// away from the sun and must have unit length.
inline constexpr std::string_view kSurfaceFragment = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadowPosition;
out vec4 fragColor;
uniform int uMode;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uGlossiness;
uniform vec3 uEmission;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
uniform int uShadows;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
// The part of the map the sun's box was drawn into.
uniform vec2 uShadowMapFraction;

// A software rasteriser runs both sides of every branch; chosen by selects, the modes
// share one exponential.
float FogAmount(float d) {
    float k = uFogParams.x * d;
    float linear = (uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4);
    float visible = uFogMode == 1 ? linear : exp(-(uFogMode == 3 ? k * k : k));
    return uFogMode == 0 ? 0.0 : 1.0 - clamp(visible, 0.0, 1.0);
}

// One tap of the hardware 2×2 comparison: a software rasteriser pays for every tap, and
// a smaller map filtered once reads softer than a large one filtered four times.
float Sunlit() {
    if (uShadows == 0) return 1.0;
    vec3 p = vShadowPosition.xyz / vShadowPosition.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    float lit = texture(uShadowMap, vec3(p.xy * uShadowMapFraction, p.z));
    // Fade out towards the edge of the shadowed area instead of ending at a line.
    vec2 edge = min(p.xy, 1.0 - p.xy) * uShadowMapFraction;
    lit = mix(1.0, lit, clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0));
    return mix(1.0, lit, uShadowStrength);
}

void main() {
    vec4 base = uColor * texture(uMainTex, vUv);
    vec3 rgb;
    if (uMode == 2) {
        rgb = uColor.rgb;
    } else if (uMode == 1) {
        rgb = base.rgb;
    } else {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float facing = dot(n, -uLightDirection);
        float sun = facing > 0.0 ? Sunlit() : 1.0;
        float diffuse = max(facing, 0.0) * sun;
        // Sky above, ground below: a little shape on faces the sun does not reach.
        vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
        rgb = base.rgb * (ambient + uLightColor * diffuse);
        if (uGlossiness > 0.0) {
            vec3 v = normalize(uCameraPosition - vWorldPosition);
            vec3 h = normalize(v - uLightDirection);
            float power = mix(8.0, 160.0, uGlossiness);
            float specular = pow(max(dot(n, h), 0.0), power) * uGlossiness * step(0.0, facing);
            rgb += uLightColor * specular * sun;
        }
        rgb += uEmission;
    }
    float fog = FogAmount(length(vWorldPosition - uCameraPosition));
    fragColor = vec4(mix(rgb, uFogColor, fog), base.a);
}
)";

// Must be given the same uLightViewProjection as the surface stage, since that stage compares its
// own projected depth with what is stored here. The position goes in unshifted: only the lookup is
// pushed along the normal by uShadowNormalOffset, which keeps a lit face from shadowing itself.
// Location 0 matches the surface stage's position, so a mesh's vertex layout serves both.
inline constexpr std::string_view kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

// Writes no colour, because the rasteriser stores the depth by itself. The empty stage still has
// to exist: OpenGL ES refuses to link a program that lacks a fragment shader.
inline constexpr std::string_view kDepthFragment = R"(#version 330 core
void main() {}
)";

// A triangle that covers the screen, from the vertex number alone.
inline constexpr std::string_view kFullscreenVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The same triangle at the far plane, for the sky.
inline constexpr std::string_view kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel at the far plane and subtracts the camera position to get a world
// direction, so the inverse matrix must include the camera's translation. The blend uses the
// reciprocal of uExponent: at 2, a direction with y = 0.25 gives 0.25 to the power 0.5, halfway
// from horizon to top. The floor of 0.01 prevents a division by zero. Below the horizon y is
// negated first, as pow is undefined for a negative base; both halves meet at uHorizon when y is
// 0. The noise depends on the pixel alone, so it stands still from frame to frame.
inline constexpr std::string_view kSkyFragment = R"(#version 330 core
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    float e = 1.0 / max(uExponent, 0.01);
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, e)) : mix(uHorizon, uBottom, pow(-dir.y, e));
    // Half a step of 8-bit noise hides the bands a smooth gradient shows on screen.
    float n = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
    fragColor = vec4(c + (n - 0.5) / 255.0, 1.0);
}
)";

inline constexpr std::string_view kCompositeFragment = R"(#version 330 core
in vec2 vNdc;
out vec4 fragColor;
uniform sampler2D uCurrent;
uniform sampler2D uHistory;
uniform float uKeep;
void main() {
    vec2 uv = vNdc * 0.5 + 0.5;
    fragColor = vec4(mix(texture(uCurrent, uv).rgb, texture(uHistory, uv).rgb, uKeep), 1.0);
}
)";

// Copies the finished frame to the window, smoothing stair-stepped edges on the way: along
// an edge found from the luma of the four diagonal neighbours, two taps blend across it.
// The neighbours are read as whole texels, which costs a software rasteriser a quarter of
// a filtered read; flat areas leave early.
inline constexpr std::string_view kPresentFragment = R"(#version 330 core
in vec2 vNdc;
out vec4 fragColor;
uniform sampler2D uFrame;
uniform vec2 uTexel;
uniform int uFxaa;
// Where the viewport starts in the target: a letterboxed view does not start at its corner.
uniform ivec2 uOrigin;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy) - uOrigin;
    vec3 m = texelFetch(uFrame, at, 0).rgb;
    if (uFxaa == 0) { fragColor = vec4(m, 1.0); return; }
    ivec2 last = textureSize(uFrame, 0) - 1;
    ivec2 lo2 = max(at - 1, ivec2(0));
    ivec2 hi2 = min(at + 1, last);
    float lm = Luma(m);
    float nw = Luma(texelFetch(uFrame, ivec2(lo2.x, hi2.y), 0).rgb);
    float ne = Luma(texelFetch(uFrame, hi2, 0).rgb);
    float sw = Luma(texelFetch(uFrame, lo2, 0).rgb);
    float se = Luma(texelFetch(uFrame, ivec2(hi2.x, lo2.y), 0).rgb);
    float lo = min(lm, min(min(nw, ne), min(sw, se)));
    float hi = max(lm, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(0.04, hi * 0.125)) { fragColor = vec4(m, 1.0); return; }
    vec2 uv = vNdc * 0.5 + 0.5;
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uFrame, uv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uFrame, uv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uFrame, uv - dir * 0.5).rgb + texture(uFrame, uv + dir * 0.5).rgb);
    float lb = Luma(b);
    fragColor = vec4((lb < lo || lb > hi) ? a : b, 1.0);
}
)";

// Particles and trails: world-space vertices with their own colour.
inline constexpr std::string_view kColoredVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec2 vUv;
out vec4 vColor;
out float vDistance;
void main() {
    vUv = aUv;
    vColor = aColor;
    vDistance = length(aPosition - uCameraPosition);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// EyeDepth undoes a perspective projection with clip depth -1..1, returning the near distance for
// a stored 0 and the far distance for 1; uNearFar must be the planes the scene was drawn with.
// With a softness of 0.5, a fragment 0.2 in front of the road keeps 0.4 of its alpha, and one
// behind it gets none. The second factor rises from 0 at the near plane to 1 at 1.5 beyond it.
// Additive colour is dimmed rather than mixed, because adding the fog's colour would brighten a
// background that already has it. FogAmount repeats the surface stage's copy, and the two must
// stay equal for particles to fog like the meshes around them.
inline constexpr std::string_view kColoredFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vDistance;
out vec4 fragColor;
uniform sampler2D uMainTex;
uniform vec4 uTint;
uniform int uAdditive;
uniform sampler2D uSceneDepth;
uniform vec2 uViewportSize;
uniform vec2 uNearFar;
uniform float uSoftness;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
// A software rasteriser runs both sides of every branch; chosen by selects, the modes
// share one exponential.
float FogAmount(float d) {
    float k = uFogParams.x * d;
    float linear = (uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4);
    float visible = uFogMode == 1 ? linear : exp(-(uFogMode == 3 ? k * k : k));
    return uFogMode == 0 ? 0.0 : 1.0 - clamp(visible, 0.0, 1.0);
}
float EyeDepth(float d) {
    float z = d * 2.0 - 1.0;
    return 2.0 * uNearFar.x * uNearFar.y / (uNearFar.y + uNearFar.x - z * (uNearFar.y - uNearFar.x));
}
void main() {
    vec4 c = texture(uMainTex, vUv) * vColor * uTint;
    // Soft particles: fade out where the quad meets the road or the car instead of
    // ending at a hard line, and as it reaches the camera.
    if (uSoftness > 0.0) {
        float scene = EyeDepth(texture(uSceneDepth, gl_FragCoord.xy / uViewportSize).r);
        float self = EyeDepth(gl_FragCoord.z);
        c.a *= clamp((scene - self) / uSoftness, 0.0, 1.0) * clamp((self - uNearFar.x) / 1.5, 0.0, 1.0);
    }
    float fog = FogAmount(vDistance);
    // Added light fades into fog; blended smoke takes the fog's colour.
    if (uAdditive == 1) c.rgb *= 1.0 - fog;
    else c.rgb = mix(c.rgb, uFogColor, fog);
    fragColor = c;
}
)";

// The user interface: Dear ImGui's vertices in display pixels, its texture's colour times
// the vertex colour.
inline constexpr std::string_view kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// One product serves text and solid shapes alike, since Dear ImGui points the uvs of untextured
// shapes at a white texel of its font atlas. Alpha is passed on without being multiplied into the
// colour, so the blend function has to do that.
inline constexpr std::string_view kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// One entry of the table below, which is filled by hand: a new source is left out of a check over
// that table until a line is added for it. The views point at string literals, so copies of an
// entry stay valid for the whole run.
struct Stage {
    // Not unique by itself, as the two halves of a program share it: "surface" appears once for
    // each stage. Together with `fragment` it identifies an entry.
    std::string_view name;
    // True for a fragment stage, false for a vertex stage. It must agree with the source, because
    // a text that writes gl_Position does not compile as a fragment shader.
    bool fragment;
    // The 3.30 core text as written above, so it has to go through InDialect before an ES context
    // can compile it.
    std::string_view source;
};

// Every stage above, so that a check can compile each in every dialect.
inline constexpr Stage kStages[] = {
    {"surface", false, kSurfaceVertex}, {"surface", true, kSurfaceFragment},      {"depth", false, kDepthVertex},
    {"depth", true, kDepthFragment},    {"fullscreen", false, kFullscreenVertex}, {"sky", false, kSkyVertex},
    {"sky", true, kSkyFragment},        {"composite", true, kCompositeFragment},  {"present", true, kPresentFragment},
    {"colored", false, kColoredVertex}, {"colored", true, kColoredFragment},      {"ui", false, kUiVertex},
    {"ui", true, kUiFragment},
};

}  // namespace engine::shader_sources
