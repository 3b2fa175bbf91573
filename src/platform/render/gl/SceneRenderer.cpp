/*
 * Draws a scene in 3D into the window. render() picks a target, works out the view and the sun's
 * matrix and has figures posed; collect() then walks the hierarchy into items_, which the shadow
 * pass and the lit pass both read. Lit meshes come first, then the sky in the pixels they left
 * open, then blended particles, and resolve() copies an offscreen target to the window. The order
 * matters: view_ feeds the culling, the shadow map must be filled before it is sampled, and items_
 * point at mesh cache entries that have to live until the passes end.
 */
#include "platform/render/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/fx/ParticleSystemWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/FigurePoser.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace laga::gl {

// Contents
//  1. shaders
//  2. set-up and targets
//  3. collecting what to draw
//  4. passes: shadows, sky, lit meshes, particles, resolve

namespace {

// ---------------------------------------------------------------- 1. shaders

constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uCameraPos;
uniform float uPatternScale;
uniform float uFogDensity;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLight;
out float vFog;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vUv = aUv * uPatternScale;
    vLight = uLightViewProj * w;
    // Fog changes slowly across a triangle: per vertex is as good as per pixel.
    vFog = clamp(1.0 - exp(-uFogDensity * length(uCameraPos - w.xyz)), 0.0, 1.0);
    gl_Position = uViewProj * w;
}
)";

// Lights one pixel. shadowFactor() maps the position seen from the sun to 0..1, counts anything
// outside the map as lit, and compares with a bias that grows from 0.0006 on a surface facing the
// sun to 0.0022 on one edge-on. Emission, flash and fog are then mixed over the lit colour in that
// order, so a flashing figure far away still fades into the fog. SHADOW_TAPS has to be defined,
// which init() does for both variants.
constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLight;
in float vFog;
uniform sampler2D uTex;
uniform sampler2DShadow uShadow;
uniform float uShadowTexel;
uniform float uRoughness;
uniform float uEmission;
uniform float uAlpha;
uniform vec4 uFlash;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
out vec4 fragColor;

// SHADOW_TAPS: 0 without shadows, 1 for one filtered lookup (a 2 x 2 texel edge), 9 for a
// softer 3 x 3 of them.
float shadowFactor(vec3 n, vec3 l) {
#if SHADOW_TAPS == 0
    return 1.0;
#else
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0006 + 0.0016 * (1.0 - max(dot(n, l), 0.0));
#if SHADOW_TAPS == 1
    return texture(uShadow, vec3(p.xy, p.z - bias));
#else
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            sum += texture(uShadow, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - bias));
    return sum / 9.0;
#endif
#endif
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 albedo = texture(uTex, vUv).rgb;
    vec3 l = uToSun;
    float ndl = max(dot(n, l), 0.0);
    // Soften the terminator a little: cloth and skin scatter light past it.
    float wrap = max((dot(n, l) + 0.25) / 1.25, 0.0);
    float lit = mix(ndl, wrap, 0.4);
    float shadow = shadowFactor(n, l);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 h = normalize(l + v);
    float shininess = mix(80.0, 6.0, uRoughness);
    float specular = pow(max(dot(n, h), 0.0), shininess) * (1.0 - uRoughness) * 0.6 * ndl * shadow;
    // Rim light from the sky keeps figures readable against the ground.
    float edge = 1.0 - max(dot(n, v), 0.0);
    float rim = edge * edge * edge * 0.12;
    vec3 color = albedo * (ambient + uSunColor * lit * shadow) + uSunColor * specular + uAmbientSky * rim;
    color = mix(color, albedo * 1.2, clamp(uEmission, 0.0, 1.0));
    color = mix(color, uFlash.rgb, clamp(uFlash.a, 0.0, 1.0));
    color = mix(color, uFogColor, vFog);
    fragColor = vec4(color, uAlpha);
}
)";

// Places vertices with the same uModel as the lit pass but projects them from the sun. It reads
// attribute 0 of the mesh cache's layout and ignores the rest.
constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPos, 1.0); }
)";

// Empty because the depth value is written without the shader's help, and the shadow framebuffer
// has no colour to fill.
constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// The sky on a triangle over the whole screen at the far plane. The view ray is interpolated
// from the corners (the far plane's points are linear in screen space), not unprojected per pixel.
constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
out vec4 vFar;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vFar = uInvViewProj * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// CLOUDS: 1 draws the cloud layer.
constexpr const char* kSkyFragment = R"(#version 330 core
in vec4 vFar;
uniform vec3 uCameraPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uFogColor;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uCloudColor;
uniform float uCloudCover;
uniform float uRotation;
out vec4 fragColor;

#if CLOUDS
// Value noise from an integer hash of the lattice point (cheaper than a sine on a CPU rasteriser).
float hash(vec2 p) {
    uvec2 q = uvec2(ivec2(p)) * uvec2(1597334673u, 3812015801u);
    uint n = (q.x ^ q.y) * 1597334673u;
    return float(n >> 8) * (1.0 / 16777216.0);
}
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}
float fbm(vec2 p) {
    float s = 0.0, a = 0.5;
    for (int i = 0; i < 5; ++i) { s += noise(p) * a; p = p * 2.03 + vec2(1.7, 9.2); a *= 0.5; }
    return s;
}
#endif

void main() {
    vec3 dir = normalize(vFar.xyz / vFar.w - uCameraPos);
    float up = dir.y;
    vec3 sky = mix(uHorizon, uZenith, pow(clamp(up, 0.0, 1.0), 0.55));
    if (up < 0.0) sky = mix(uFogColor, uGround, clamp(-up * 4.0, 0.0, 1.0));
    // The sun: a bright disc with a wide glow.
    float sd = max(dot(dir, uToSun), 0.0);
    sky += uSunColor * (pow(sd, 900.0) * 2.0 + pow(sd, 12.0) * 0.18);
#if CLOUDS
    if (up > 0.0) {
        // Clouds on a high plane, turned about the vertical axis by the sky's rotation.
        float a = radians(uRotation);
        vec2 d = vec2(cos(a) * dir.x - sin(a) * dir.z, sin(a) * dir.x + cos(a) * dir.z);
        vec2 uv = d / (up + 0.12) * 1.6;
        float c = fbm(uv);
        float cover = smoothstep(1.0 - uCloudCover, 1.0 - uCloudCover + 0.35, c);
        float light = 0.75 + 0.25 * smoothstep(0.3, 0.9, fbm(uv + uToSun.xz * 0.15));
        float fade = smoothstep(0.0, 0.25, up);
        sky = mix(sky, uCloudColor * light, cover * fade * 0.9);
    }
#endif
    // Haze at the horizon matches the fog, so far ground melts into the sky.
    sky = mix(sky, uFogColor, (1.0 - smoothstep(0.0, 0.18, abs(up))) * 0.8);
    fragColor = vec4(sky, 1.0);
}
)";

// drawParticles() has already put the corners in world space, so only the view and projection are
// left to apply. aCorner runs from -1 to 1 across the quad, which lets the fragment shader measure
// its distance from the middle.
constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float a = smoothstep(1.0, 0.35, r);
    if (a <= 0.01) discard;
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// ---------------------------------------------------------------- helpers

Vec3 rgbOf(Color c) {
    return {c.r, c.g, c.b};
}
// The result is not clamped: an intensity above 1 may give components above 1. Alpha is dropped.
Vec3 scaleColor(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s};
}

// Points with dot(n, p) + d of at least 0 are on the inner side. With n of unit length that sum is
// a distance, which sphereVisible() compares with a radius.
struct Plane {
    Vec3 n;
    float d;
};

// Reads the six clip planes straight out of a world-to-clip matrix. A point is inside when x, y
// and z each lie between -w and w, and each of these six conditions is row 3 plus or minus row 0,
// 1 or 2 applied to the point. The planes come out in world space, facing inward. It works for
// perspective and orthographic matrices alike, so the camera and the sun share it.
std::array<Plane, 6> frustumPlanes(const Mat4& m) {
    auto row = [&](int r) {
        return std::array<float, 4>{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)};
    };
    const auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    std::array<Plane, 6> planes{};
    const std::array<std::array<float, 4>, 6> raw = {{
        {r3[0] + r0[0], r3[1] + r0[1], r3[2] + r0[2], r3[3] + r0[3]},
        {r3[0] - r0[0], r3[1] - r0[1], r3[2] - r0[2], r3[3] - r0[3]},
        {r3[0] + r1[0], r3[1] + r1[1], r3[2] + r1[2], r3[3] + r1[3]},
        {r3[0] - r1[0], r3[1] - r1[1], r3[2] - r1[2], r3[3] - r1[3]},
        {r3[0] + r2[0], r3[1] + r2[1], r3[2] + r2[2], r3[3] + r2[3]},
        {r3[0] - r2[0], r3[1] - r2[1], r3[2] - r2[2], r3[3] - r2[3]},
    }};
    for (std::size_t i = 0; i < 6; ++i) {
        const Vec3 n{raw[i][0], raw[i][1], raw[i][2]};
        const float len = n.length();
        // Dividing n and d by the same length leaves the plane where it is and makes its value a
        // distance: n = (0, 0, 2) with d = 6 becomes (0, 0, 1) with 3. A zero normal is kept as it
        // is to avoid dividing by zero.
        planes[i] = len > 0 ? Plane{n / len, raw[i][3] / len} : Plane{n, raw[i][3]};
    }
    return planes;
}

bool sphereVisible(const std::array<Plane, 6>& planes, Vec3 c, float r) {
    for (const Plane& p : planes)
        if (dot(p.n, c) + p.d < -r) return false;
    return true;
}

/// The 3x3 that turns mesh normals into world normals for a TRS transform: R * S^-1.
std::array<float, 9> normalMatrix(Quat rotation, Vec3 scale) {
    // An axis squashed to zero has no inverse; 0 leaves it out instead of bringing infinity into
    // the normals.
    auto inv = [](float s) { return std::abs(s) > 1e-8f ? 1.0f / s : 0.0f; };
    const Vec3 cx = rotation * Vec3::right() * inv(scale.x);
    const Vec3 cy = rotation * Vec3::up() * inv(scale.y);
    const Vec3 cz = rotation * Vec3::forward() * inv(scale.z);
    // Column after column, the order glUniformMatrix3fv reads without transposing. A scale of 2
    // along x shortens the first column to 0.5; the fragment shader normalises, so only the
    // direction counts.
    return {cx.x, cx.y, cx.z, cy.x, cy.y, cy.z, cz.x, cz.y, cz.z};
}

}  // namespace

// ---------------------------------------------------------------- 2. set-up and targets

SceneRenderer::~SceneRenderer() {
    // The GL context must still be current here. The zero checks below cover objects made on
    // demand, such as the shadow map, which may not exist yet.
    releaseTargets();
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
    if (particleVbo_) glDeleteBuffers(1, &particleVbo_);
}

// Builds the programs and stops at the first that fails, handing its error to the caller. lit_ and
// sky_ hold two variants each, index 1 with shadows or clouds and index 0 without, so the choice
// is made once per pass and not in every pixel.
Status SceneRenderer::init() {
    // On a CPU rasteriser each shadow lookup of every lit pixel costs about as much as the rest of
    // its shading: there one filtered lookup gives the edge instead of nine.
    const std::string taps = softwareRenderer() ? "1" : "9";
    const std::string shadowed = "#define SHADOW_TAPS " + taps + "\n";
    // The loop below holds c_str() pointers into these four strings, so they must stay alive until
    // it ends.
    const std::string litShadowed = withDefines(kLitFragment, shadowed);
    const std::string litPlain = withDefines(kLitFragment, "#define SHADOW_TAPS 0\n");
    const std::string skyClouds = withDefines(kSkyFragment, "#define CLOUDS 1\n");
    const std::string skyClear = withDefines(kSkyFragment, "#define CLOUDS 0\n");
    for (auto [program, vertex, fragment] :
         {std::tuple{&lit_[1], kLitVertex, litShadowed.c_str()},
          std::tuple{&lit_[0], kLitVertex, litPlain.c_str()},
          std::tuple{&depth_, kDepthVertex, kDepthFragment},
          std::tuple{&sky_[1], kSkyVertex, skyClouds.c_str()},
          std::tuple{&sky_[0], kSkyVertex, skyClear.c_str()},
          std::tuple{&particle_, kParticleVertex, kParticleFragment}})
        if (Status built = program->build(vertex, fragment); !built) return built;
    // A core profile draws nothing without a vertex array bound, even when the shader makes up its
    // own vertices as the sky's does.
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    // Nine floats per vertex: position, corner and colour, at byte offsets 0, 12 and 20.
    // drawParticles() has to write them in this order and count vertices by the same nine.
    const GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    // The window's framebuffer can be drawn into directly only with a depth buffer of its own.
    GLint depthBits = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                          GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    // When the query fails or finds fewer than 16 bits, render() goes through an offscreen target
    // even at full size without multisampling.
    windowHasDepth_ = glGetError() == GL_NO_ERROR && depthBits >= 16;
    return {};
}

// Forgetting the size along with the ids makes the next ensureTargets() build everything anew.
// With nothing allocated this does no GL work, so render() can call it in every frame it draws
// straight into the window.
void SceneRenderer::releaseTargets() {
    for (GLuint* fb : {&fbo_, &resolveFbo_})
        if (*fb) glDeleteFramebuffers(1, fb);
    for (GLuint* rb : {&colorRb_, &depthRb_, &resolveRb_})
        if (*rb) glDeleteRenderbuffers(1, rb);
    fbo_ = resolveFbo_ = colorRb_ = depthRb_ = resolveRb_ = 0;
    targetSize_ = {};
    targetSamples_ = 0;
}

// Gives the offscreen framebuffer the wanted size and sample count, allocating only when one of
// them changes. The count is clamped before the comparison: a request for 8 on a driver that
// allows 4 compares as 4, so it does not reallocate every frame.
bool SceneRenderer::ensureTargets(Size size, int samples) {
    samples = std::clamp(samples, 1, std::max(maxSamples_, 1));
    if (size.width == targetSize_.width && size.height == targetSize_.height &&
        samples == targetSamples_)
        return fbo_ != 0;
    targetSize_ = size;
    targetSamples_ = samples;
    // The ids survive a resize; only the storage behind them is replaced.
    if (!fbo_) glGenFramebuffers(1, &fbo_);
    if (!colorRb_) glGenRenderbuffers(1, &colorRb_);
    if (!depthRb_) glGenRenderbuffers(1, &depthRb_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    if (samples > 1)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.width,
                                         size.height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width, size.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    // Colour and depth need the same number of samples, or the framebuffer is incomplete.
    if (samples > 1)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.width,
                                         size.height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.width, size.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depthRb_);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!ok && samples > 1) {
        // The driver refused this many samples: draw without multisampling.
        targetSize_ = {};
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Lowering the cap makes the refusal stick, so later frames ask for one sample straight
        // away. It also ends the recursion, as this branch needs more than one.
        maxSamples_ = 1;
        return ensureTargets(size, 1);
    }
    // A multisampled target is resolved into a plain one before it is scaled to the window.
    if (samples > 1) {
        if (!resolveFbo_) glGenFramebuffers(1, &resolveFbo_);
        if (!resolveRb_) glGenRenderbuffers(1, &resolveRb_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveRb_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width, size.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  resolveRb_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

// Allocates the sun's depth texture and attaches it to a framebuffer of its own, again only when
// the size changes. shadowMatrix() reads shadowSize_ for its texel step, so this has to run first.
void SceneRenderer::ensureShadowMap(int size) {
    if (size == shadowSize_ && shadowTex_) return;
    shadowSize_ = size;
    if (!shadowTex_) glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup returns how far the reference depth passes the test and not the
    // stored depth, as the lit shader's sampler2DShadow expects. LEQUAL gives 1 for a point no
    // farther from the sun than the nearest caster. Linear filtering blends the results of
    // neighbouring texels into a soft edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // There is no colour attachment, so drawing to and reading from one is switched off for this
    // framebuffer.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Fills the window's own framebuffer and bypasses the offscreen target. It serves frames without a
// scene and those where no target could be made; the colour's alpha is ignored.
void SceneRenderer::clear(Size drawable, Color color) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.width, drawable.height);
    glClearColor(color.r, color.g, color.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// ---------------------------------------------------------------- 3. collecting

void SceneRenderer::collect(Scene& scene, const QualityLevel& quality, FrameStats& stats) {
    // Fills items_ for both passes. A mesh out of view is still kept when shadows are on and it
    // casts one, since the shadow may fall into view. Such an item keeps texture 0, by which
    // drawItems() skips it.
    items_.clear();
    const auto planes = frustumPlanes(view_.projection * view_.view);
    // Walk the hierarchy with the engine's own composition (per-axis scale, no shear), so what
    // is drawn is where Transform says things are.
    struct Frame {
        Vec3 pos;
        Quat rot;
        Vec3 scale;
    };
    // A lambda cannot name itself, so it is handed to itself as `self`. Parents come before
    // children because a child's world frame is built from its parent's.
    auto visit = [&](auto& self, GameObject& o, const Frame& parent) -> void {
        // Returning here leaves out the children too, so an inactive object hides its whole
        // subtree.
        if (!o.activeSelf()) return;
        const Transform& t = o.transform();
        const Vec3 s = t.localScale;
        // The offset is scaled by the parent, then turned, then moved: under an unrotated parent
        // at x = 10 with scale 2, a child at local x = 3 ends up at 16. Normalising the rotation
        // keeps rounding errors from building up down a deep hierarchy.
        const Frame world{parent.pos + parent.rot * Vec3{parent.scale.x * t.localPosition.x,
                                                         parent.scale.y * t.localPosition.y,
                                                         parent.scale.z * t.localPosition.z},
                          (parent.rot * t.localRotation).normalized(),
                          {parent.scale.x * s.x, parent.scale.y * s.y, parent.scale.z * s.z}};
        for (const auto& c : o.components()) {
            auto* r = dynamic_cast<MeshRenderer*>(c.get());
            if (!r || !r->enabled() || !r->visible || !r->mesh) continue;
            // Uploaded before the visibility test, because the bounding sphere that the test needs
            // is kept with the GPU copy.
            const MeshCache::Gpu* gpu = meshes_.get(r->mesh);
            if (!gpu) continue;
            const Mat4 model = Mat4::trs(world.pos, world.rot, world.scale);
            // A sphere has a single radius, so the largest axis decides: radius 2 under scales 1,
            // 3, 1 becomes 6 and still encloses the mesh. The absolute values allow for mirroring
            // scales.
            const float maxScale = std::max(
                {std::abs(world.scale.x), std::abs(world.scale.y), std::abs(world.scale.z)});
            const Vec3 centre = model.transformPoint(gpu->centre);
            const bool inView = sphereVisible(planes, centre, gpu->radius * maxScale);
            if (!inView && !(quality.shadows && r->castShadows)) {
                ++stats.renderersCulled;
                continue;
            }
            const Material* m = r->drawnMaterial().get();
            // The 0 is the texture, filled in below for items in view. The product of the scales
            // is negative when an odd number of axes is flipped, which reverses the winding; two
            // flips amount to a half turn and leave it as it was.
            Item item{gpu,
                      model,
                      normalMatrix(world.rot, world.scale),
                      m,
                      0,
                      r->castShadows,
                      world.scale.x * world.scale.y * world.scale.z < 0,
                      r->flash};
            // Only items in view ask for a texture. A caster kept for its shadow alone counts as
            // culled, although drawShadows() may still draw it.
            if (inView) {
                item.texture = textures_.texture(m);
                ++stats.renderersDrawn;
            } else {
                ++stats.renderersCulled;
            }
            items_.push_back(item);
        }
        for (GameObject* child : o.children()) self(self, *child, world);
    };
    for (GameObject* root : scene.roots())
        visit(visit, *root, Frame{{}, Quat::identity(), Vec3::one()});
}

// ---------------------------------------------------------------- 4. passes

Mat4 SceneRenderer::shadowMatrix(const QualityLevel& quality, Vec3 sunDir) const {
    // The sun sees an upright-sided box without perspective, set ahead of the camera because
    // little behind it matters. With a shadow distance of 40 the box is 52 units wide and its
    // middle lies 14 units in front of the camera.
    const float range = std::max(quality.shadowDistance, 10.0f);
    Vec3 focus =
        view_.position + Vec3{view_.forward.x, 0, view_.forward.z}.normalized() * (range * 0.35f);
    // Held at ground height, so a camera that only rises or sinks does not move the box.
    focus.y = 0;
    // lookAt needs an up direction that is not parallel to the line of sight, so a sun almost
    // straight overhead switches to another axis.
    const Vec3 up = std::abs(sunDir.y) > 0.99f ? Vec3::forward() : Vec3::up();
    // Looks at the world's origin and not at the camera, so the light's axes, and with them the
    // texel grid used below, stand still while the camera moves.
    const Mat4 lightView = Mat4::lookAt(-sunDir * 200.0f, Vec3{}, up);
    const float half = range * 0.65f;
    Vec3 c = lightView.transformPoint(focus);
    // Move the box in whole texels so shadow edges don't crawl as the camera moves.
    const float texel = 2 * half / static_cast<float>(std::max(shadowSize_, 1));
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // The depth range reaches 120 units to either side of the focus along the light, so tall
    // casters between the sun and the ground in view are taken in.
    const Mat4 proj =
        Mat4::orthographic(c.x - half, c.x + half, c.y - half, c.y + half, c.z - 120, c.z + 120);
    return proj * lightView;
}

// Draws the depth of the shadow casters as the sun sees them. It leaves the shadow framebuffer,
// its viewport and disabled culling behind, so render() binds its target again afterwards and
// drawItems() sets up culling for itself.
void SceneRenderer::drawShadows(const Mat4& lightViewProj, int size, FrameStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, size, size);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Stores depths a little farther from the sun, more so on steep slopes, so that a surface does
    // not shade itself through rounding. This adds to the bias in the lit shader.
    glPolygonOffset(1.5f, 3.0f);
    // With both sides drawn, a thin sheet casts a shadow whichever way it faces, and mirrored
    // items need no change of winding here.
    glDisable(GL_CULL_FACE);
    depth_.use();
    depth_.set("uLightViewProj", lightViewProj);
    const auto planes = frustumPlanes(lightViewProj);
    for (const Item& item : items_) {
        if (!item.castShadows) continue;
        // The cube root of the volume factor is the geometric mean of the axis scales: 2, 2, 2 has
        // determinant 8 and gives 2. The test below takes at least 1 and adds half as much again
        // as slack.
        const float s = std::cbrt(std::abs(item.model.determinant3()));
        if (!sphereVisible(planes, item.model.transformPoint(item.gpu->centre),
                           item.gpu->radius * std::max(s, 1.0f) * 1.5f))
            continue;
        depth_.set("uModel", item.model);
        glBindVertexArray(item.gpu->vao);
        glDrawElements(GL_TRIANGLES, item.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.shadowDrawCalls;
        ++stats.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::drawSky(Scene& scene, const QualityLevel& quality, FrameStats& stats) {
    const RenderEnvironment* env = scene.findSystem<RenderEnvironment>();
    // A scene without this system is drawn with the values of a freshly constructed one.
    const RenderEnvironment fallback(scene);
    const RenderEnvironment& e = env ? *env : fallback;
    // After the meshes, at the far plane: only the pixels nothing covers are shaded.
    glEnable(GL_DEPTH_TEST);
    // The triangle lies at depth 1, the very value the buffer is cleared to. LESS would reject it
    // everywhere, while LEQUAL lets it into the pixels no mesh has written. With writes off, the
    // depth of the meshes stays as it is for the particles.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    Program& sky = sky_[quality.skyClouds ? 1 : 0];
    sky.use();
    // Takes the screen's corners on the far plane back into the world; the fragment shader
    // subtracts the camera position to get the view ray.
    sky.set("uInvViewProj", (view_.projection * view_.view).inverse());
    sky.set("uCameraPos", view_.position);
    sky.set("uZenith", rgbOf(e.sky.zenithColor));
    sky.set("uHorizon", rgbOf(e.sky.horizonColor));
    sky.set("uGround", rgbOf(e.sky.groundColor));
    sky.set("uFogColor", rgbOf(e.fogColor));
    // The stored direction is the way the light travels, while the shaders want the unit vector
    // back towards the sun.
    sky.set("uToSun", -e.sun.direction.normalized());
    sky.set("uSunColor", scaleColor(e.sun.color, e.sun.intensity));
    sky.set("uCloudColor", rgbOf(e.sky.cloudColor));
    sky.set("uCloudCover", e.sky.cloudCover);
    sky.set("uRotation", e.skyRotation());
    // The vertex shader makes the corners (-1, -1), (3, -1) and (-1, 3) from the vertex number, a
    // single triangle that covers the whole -1..1 screen square.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    // Must be switched on again: while depth writes are off, glClear leaves the depth buffer
    // untouched, and the next frame would test against old depths.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
}

// Draws the items in view with a single program. Values shared by the frame are set once up front
// and those of an item inside the loop; lightViewProj must be the matrix the shadow map was drawn
// with, or shadows land in the wrong place.
void SceneRenderer::drawItems(Scene& scene, const QualityLevel& quality, const Mat4& lightViewProj,
                              FrameStats& stats) {
    const RenderEnvironment* env = scene.findSystem<RenderEnvironment>();
    const RenderEnvironment fallback(scene);
    const RenderEnvironment& e = env ? *env : fallback;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The world is left-handed, so outward faces wind clockwise on screen. Set here, not assumed:
    // OpenGL starts counter-clockwise, which turned the first frame inside out.
    glFrontFace(GL_CW);
    Program& lit = lit_[quality.shadows ? 1 : 0];
    lit.use();
    lit.set("uViewProj", view_.projection * view_.view);
    lit.set("uLightViewProj", lightViewProj);
    lit.set("uCameraPos", view_.position);
    lit.set("uToSun", -e.sun.direction.normalized());
    lit.set("uSunColor", scaleColor(e.sun.color, e.sun.intensity));
    const Vec3 amb = rgbOf(e.ambientColor);
    lit.set("uAmbientSky", amb);
    // Light from below is a dimmed ambient with a touch of the ground's colour; the shader blends
    // from it to the sky's ambient as the normal turns upward.
    lit.set("uAmbientGround", amb * 0.55f + rgbOf(e.sky.groundColor) * 0.12f);
    lit.set("uFogColor", rgbOf(e.fogColor));
    lit.set("uFogDensity", e.fogDensity);
    // Samplers take the number of a texture unit, not a texture id: 0 for the material, 1 for the
    // shadow map. Unit 0 is made active last because the loop below binds to whichever unit is
    // active.
    lit.set("uTex", 0);
    lit.set("uShadow", 1);
    lit.set("uShadowTexel", 1.0f / static_cast<float>(std::max(shadowSize_, 1)));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, quality.shadows ? shadowTex_ : 0);
    glActiveTexture(GL_TEXTURE0);

    // Near to far: what is hidden fails the depth test before it is shaded.
    std::vector<std::pair<float, const Item*>> order;
    // Holds pointers into items_, which must not grow during this pass. Squared distances sort the
    // same way as distances and spare a square root per item.
    order.reserve(items_.size());
    for (const Item& item : items_)
        if (item.texture)
            order.emplace_back(
                (item.model.transformPoint(item.gpu->centre) - view_.position).lengthSquared(),
                &item);
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // These three mirror the GL state so that the loop calls GL only on a change. They have to
    // start out as the set-up above left it; 0 matches no item in the list, so the first one
    // always binds its texture.
    GLuint bound = 0;
    bool cullOn = true;
    bool frontCw = true;
    for (const auto& [distance, item] : order) {
        if (item->texture != bound) {
            glBindTexture(GL_TEXTURE_2D, item->texture);
            bound = item->texture;
        }
        // May be null; the uniforms below then take plain default values, since the program would
        // otherwise keep those of the item drawn before.
        const Material* m = item->material;
        lit.set("uModel", item->model);
        lit.setMat3("uNormalMat", item->normal.data());
        lit.set("uPatternScale", m ? m->patternScale : 1.0f);
        lit.set("uRoughness", m ? m->roughness : 0.8f);
        lit.set("uEmission", m ? m->emission : 0.0f);
        lit.set("uAlpha", m ? m->baseColor.a : 1.0f);
        lit.set("uFlash", item->flash.r, item->flash.g, item->flash.b, item->flash.a);
        // Without culling the back faces are drawn too, and the fragment shader turns their
        // normals round by gl_FrontFacing. That test follows glFrontFace, so the winding below
        // matters for double-sided items as well.
        const bool wantCull = !(m && m->doubleSided);
        if (wantCull != cullOn) {
            if (wantCull)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
            cullOn = wantCull;
        }
        // A mirroring transform turns the winding round.
        const bool cw = !item->mirrored;
        if (cw != frontCw) {
            glFrontFace(cw ? GL_CW : GL_CCW);
            frontCw = cw;
        }
        glBindVertexArray(item->gpu->vao);
        glDrawElements(GL_TRIANGLES, item->gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += item->gpu->indexCount / 3;
    }
    // Back to the usual winding and culling, whatever the last item needed.
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
}

// Builds two triangles per particle on the CPU and draws all effects with one call. It runs after
// the sky because blending needs the finished background. Particles are not sorted by distance:
// they blend in the order of the effects and of each effect's list.
void SceneRenderer::drawParticles(Scene& scene, const QualityLevel& quality, FrameStats& stats) {
    const ParticleSystemWorld* world = scene.findSystem<ParticleSystemWorld>();
    if (!world) return;
    particleData_.clear();
    // Camera-facing quads: the view's right and up axes in world space.
    const Mat4 invView = view_.view.inverse();
    const Vec3 right = invView.transformDirection(Vec3::right()).normalized();
    const Vec3 up = invView.transformDirection(Vec3::up()).normalized();
    for (const ParticleEffect* effect : world->effects()) {
        if (!effect->isActiveAndEnabled()) continue;
        int count = 0;
        for (const Particle& p : effect->particles()) {
            // Counted before the test, so a cap of 60 draws exactly 60 and drops those later in
            // the list. The cap applies to each effect separately.
            if (++count > quality.maxParticlesPerEffect) break;
            const float h = p.size * 0.5f;
            const Vec3 corners[4] = {
                p.position - right * h - up * h, p.position + right * h - up * h,
                p.position + right * h + up * h, p.position - right * h + up * h};
            const float uv[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            // The corners go round the quad, so 0, 1, 2 and 0, 2, 3 share a diagonal. No index
            // buffer is used: a particle takes six vertices, or 54 floats.
            for (int k : {0, 1, 2, 0, 2, 3})
                particleData_.insert(particleData_.end(),
                                     {corners[k].x, corners[k].y, corners[k].z, uv[k][0], uv[k][1],
                                      p.color.r, p.color.g, p.color.b, p.color.a});
            ++stats.particles;
        }
    }
    if (particleData_.empty()) return;
    glEnable(GL_DEPTH_TEST);
    // Particles are hidden by nearer meshes but write no depth, so overlapping ones blend and do
    // not cut each other off.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    particle_.use();
    particle_.set("uViewProj", view_.projection * view_.view);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    // Asking for new storage each frame lets the driver hand out other memory where it would have
    // to wait for the previous frame's draw to finish with the old.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleData_.size() * sizeof(float)),
                 particleData_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleData_.size() / 9));
    ++stats.drawCalls;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Copies the offscreen colour into the window. A multisampled source takes two steps, since GL
// does not scale while it resolves samples: first into resolveFbo_ at the same size, then from
// there to the window's size.
void SceneRenderer::resolve(Size drawable) {
    GLuint source = fbo_;
    if (targetSamples_ > 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, targetSize_.width, targetSize_.height, 0, 0, targetSize_.width,
                          targetSize_.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolveFbo_;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const bool scaled =
        targetSize_.width != drawable.width || targetSize_.height != drawable.height;
    // At a render scale of 0.6 a 1920 x 1080 window is filled from 1152 x 648, and linear
    // filtering smooths the enlargement. Equal sizes are copied pixel for pixel.
    glBlitFramebuffer(0, 0, targetSize_.width, targetSize_.height, 0, 0, drawable.width,
                      drawable.height, GL_COLOR_BUFFER_BIT, scaled ? GL_LINEAR : GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::render(Scene& scene, Size drawable, const QualityLevel& quality,
                           FrameStats& stats) {
    // A window without area has nothing to draw into; view_ and the frame count stay as the last
    // drawn frame left them.
    if (drawable.width <= 0 || drawable.height <= 0) return;
    ++frame_;
    textures_.update();
    textures_.setAnisotropy(quality.anisotropy);
    // Has to come before collect(), because items_ point into the cache and erasing an entry later
    // in the frame could leave them dangling. At 60 frames per second this runs about every five
    // seconds.
    if (frame_ % 300 == 0) meshes_.collect();

    // At least one pixel each way, so that scaling a tiny window cannot round down to an empty
    // target.
    const Size target{
        std::max(1, static_cast<int>(std::lround(drawable.width * quality.renderScale))),
        std::max(1, static_cast<int>(std::lround(drawable.height * quality.renderScale)))};
    // Without multisampling or scaling the window's own framebuffer is the target: no second
    // colour and depth buffer to fill, and no copy into the window.
    const bool direct = windowHasDepth_ &&
                        std::clamp(quality.msaaSamples, 1, std::max(maxSamples_, 1)) == 1 &&
                        target.width == drawable.width && target.height == drawable.height;
    if (direct) {
        // Frees the offscreen buffers as soon as they are not needed, for instance after a switch
        // to a level without multisampling.
        releaseTargets();
    } else if (!ensureTargets(target, quality.msaaSamples)) {
        // A dark red window stands for a target that could not be made; the 3D passes are skipped
        // for this frame.
        clear(drawable, {0.3f, 0, 0, 1});
        return;
    }
    stats.targetWidth = target.width;
    stats.targetHeight = target.height;
    // The count after clamping, which may be lower than the quality level asks for.
    stats.samples = direct ? 1 : targetSamples_;

    const float aspect = target.aspect();
    if (const Camera* cam = Camera::main(scene)) {
        view_.view = cam->viewMatrix();
        view_.projection = cam->projectionMatrix(aspect);
        view_.position = cam->transform().position();
        view_.forward = cam->transform().forward();
        view_.farPlane = cam->farClipPlane;
        view_.hasSubject = static_cast<bool>(cam->subject);
        if (cam->subject) view_.subject = cam->subject->position();
    } else {
        // Without a main camera the scene is seen from a fixed spot, 8 up and 14 back, looking
        // just above the origin. The old subject position stays in view_, so hasSubject has to be
        // checked before it is used.
        const Vec3 eye{0, 8, -14};
        view_.view = Mat4::lookAt(eye, {0, 1, 0});
        view_.projection = Mat4::perspective(60, aspect, 0.1f, 400);
        view_.position = eye;
        view_.forward = (Vec3{0, 1, 0} - eye).normalized();
        view_.farPlane = 400;
        view_.hasSubject = false;
    }

    const RenderEnvironment* env = scene.findSystem<RenderEnvironment>();
    // Unit length matters to shadowMatrix(), which tests the y part against 0.99 and places its
    // eye 200 units out along this direction.
    const Vec3 sunDir = (env ? env->sun.direction : SunLight{}.direction).normalized();
    Mat4 lightViewProj;
    if (quality.shadows) {
        ensureShadowMap(quality.shadowMapSize);
        lightViewProj = shadowMatrix(quality, sunDir);
    }
    // Figures are posed as they are drawn: those in view or casting a shadow into it.
    if (auto* poser = scene.findSystem<FigurePoser>()) {
        // Without shadows lightViewProj is left as constructed, and the quality.shadows test below
        // keeps its planes from being consulted.
        const auto viewPlanes = frustumPlanes(view_.projection * view_.view);
        const auto lightPlanes = frustumPlanes(lightViewProj);
        poser->poseSeen([&](Vec3 centre, float radius) {
            return sphereVisible(viewPlanes, centre, radius) ||
                   (quality.shadows && sphereVisible(lightPlanes, centre, radius));
        });
    }

    collect(scene, quality, stats);
    if (quality.shadows) drawShadows(lightViewProj, shadowSize_, stats);

    // The shadow pass may have left its own framebuffer and viewport in place, so both are set
    // again here.
    glBindFramebuffer(GL_FRAMEBUFFER, direct ? 0 : fbo_);
    glViewport(0, 0, target.width, target.height);
    glClearColor(0.5f, 0.6f, 0.7f, 1);
    // Clears depth to 1, the value drawSky() relies on to find the open pixels.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawItems(scene, quality, lightViewProj, stats);
    drawSky(scene, quality, stats);
    drawParticles(scene, quality, stats);
    // Unbound so that buffer calls made later, such as the UI's, cannot change a cached vertex
    // array by accident.
    glBindVertexArray(0);
    if (!direct) resolve(drawable);
    stats.texturesPending = textures_.pending();
}

}  // namespace laga::gl
