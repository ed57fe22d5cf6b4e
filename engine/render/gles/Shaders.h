/*
 * Holds GLSL text for two vertex and fragment pairs, one for meshes and one for quads. Each raw
 * string opens with its version directive at the very first character, since no code may come
 * before it. The mesh pair places vertices by a per-instance matrix and lights each pixel; the
 * quad pair passes its attributes through and shapes the pixels in the fragment stage. Attribute
 * locations are fixed here, so vertex layouts must use the same numbers, and a vertex stage's
 * outputs must match its fragment stage's inputs by name and type. Mesh normals use the inverse
 * transpose, which keeps them perpendicular under uneven scale.
 */
#pragma once

// The backend's two programs, in GLSL ES 3.00 (OpenGL ES 3.0 and WebGL2 alike).
namespace rr::shaders {

// Meshes: per-instance model matrix, colour and gloss; per-pixel light in linear space: a
// wrapped key light, a sky/ground ambient, a Blinn highlight and a soft rim.
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in float aGloss;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out float vGloss;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vColor = aColor;
    vGloss = aGloss;
    gl_Position = uViewProjection * world;
}
)";

// uLightDirection points from the light towards the scene and must have unit length, as it is
// negated but not normalised. The wrap lets light reach past the horizon: dot(n, l) of -0.4 gives
// 0, 0 gives about 0.29 and 1 gives about 1. Ambient is all uSky for a normal straight up and all
// uGround straight down. Gloss 0 gives a broad, faint highlight (exponent 12, strength 0.15),
// gloss 1 a tight one at full strength (110, 1.0). Back faces turn their normal round, so open
// meshes are lit from both sides. The square root undoes linear(), so both must change together.
inline constexpr const char* kMeshFragment = R"(#version 300 es
precision mediump float;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in float vGloss;
uniform vec3 uEye;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
out vec4 outColor;
// sRGB to linear and back with a gamma of 2: close, and cheap on a software rasteriser.
vec3 linear(vec3 c) { return c * c; }
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -uLightDirection;
    vec3 v = normalize(uEye - vWorld);
    vec3 base = linear(vColor.rgb);
    float diffuse = clamp((dot(n, l) + 0.4) * 0.714, 0.0, 1.0);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    float shininess = mix(12.0, 110.0, vGloss);
    float highlight = pow(max(dot(n, normalize(l + v)), 0.0), shininess) * (0.15 + 0.85 * vGloss);
    float facing = 1.0 - max(dot(n, v), 0.0);
    float rim = facing * facing * facing * 0.22;
    vec3 color = base * (ambient * 0.5 + uLightColor * diffuse * 0.72) + uLightColor * highlight +
                 vec3(rim);
    outColor = vec4(sqrt(clamp(color, 0.0, 1.0)), vColor.a);
}
)";

// Quads: glyphs of the signed-distance atlas, and shapes worked out per pixel from their own
// distance fields, so edges stay smooth at any size. Colours are sRGB and blend as they are.
// The fragment shader is compiled once per big shape, with KIND defined after the version line,
// so a software rasteriser runs only that shape's code for each of its many pixels. The small
// shapes (icons, stars, coins) share one program, KIND -1, that reads the kind from the quad:
// every program costs a pipeline compile at its first draw, which delays the first frames.
inline constexpr const char* kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec4 aShape;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out vec4 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vShape = aShape;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kQuadFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec4 vShape;
uniform sampler2D uAtlas;
out vec4 outColor;

float cover(float d) { return clamp(0.5 - d / max(fwidth(d), 1e-5), 0.0, 1.0); }
float box(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float capsule(vec2 p, vec2 a, vec2 b, float r) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h) - r;
}
float star(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994, -0.587785252);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
vec4 over(vec4 top, vec4 below) {
    float a = top.a + below.a * (1.0 - top.a);
    return vec4((top.rgb * top.a + below.rgb * below.a * (1.0 - top.a)) / max(a, 1e-5), a);
}

void main() {
    vec2 p = vUv;
    vec2 _half = vShape.yz;
    float r = vShape.w;
    vec4 c = vColor;
#if KIND == 0
    float d = texture(uAtlas, vUv).r;
    float w = max(fwidth(d) * 0.7, 1e-3);
    float inside = smoothstep(0.5 - w, 0.5 + w, d);
    float edge = 0.5 - vShape.y;
    float outline = vShape.y > 0.0 ? smoothstep(edge - w, edge + w, d) : 0.0;
    outColor = over(vec4(c.rgb, c.a * inside), vec4(vOutline.rgb, vOutline.a * outline * c.a));
#elif KIND == 1
    outColor = c;
#elif KIND == 2
    outColor = vec4(c.rgb, c.a * cover(box(p, _half, r)));
#elif KIND == 3
    // A candy button: a darker lip under a face that is lighter at the top, with a sheen.
    // A white tint shows it candy pink; a greyer tint fades it to a greyed lilac.
    float tint = clamp((min(c.r, min(c.g, c.b)) - 0.45) / 0.55, 0.0, 1.0);
    c.rgb = mix(vec3(0.788, 0.722, 0.816), vec3(1.0, 0.435, 0.639), tint);
    float lip = _half.y * 0.16;
    vec2 faceHalf = vec2(_half.x, _half.y - lip * 0.5);
    float face = box(p - vec2(0.0, lip * 0.5), faceHalf, r);
    float under = box(p + vec2(0.0, lip * 0.5), faceHalf, r);
    float t = clamp((p.y - lip * 0.5) / faceHalf.y, -1.0, 1.0);
    vec3 faceColor = c.rgb * (1.0 + 0.10 * t);
    float sheen = smoothstep(0.35, 0.75, t) * (1.0 - smoothstep(0.75, 0.95, t)) * 0.22;
    faceColor = mix(faceColor, vec3(1.0), sheen);
    vec4 top = vec4(faceColor, cover(face));
    vec4 bottom = vec4(c.rgb * 0.72, cover(under));
    vec4 both = over(top, bottom);
    outColor = vec4(both.rgb, both.a * c.a);
#elif KIND == 5
    float f = clamp(1.0 - length(p) / _half.x, 0.0, 1.0);
    outColor = vec4(c.rgb, c.a * f * f * (3.0 - 2.0 * f));
#else
    int kind = int(vShape.x + 0.5);
    if (kind == 4) {
        outColor = vec4(c.rgb, c.a * cover(length(p) - _half.x));
        return;
    }
    if (kind == 6) {
        float ring = abs(length(p) - _half.x * 0.82) - _half.x * 0.16;
        outColor = vec4(c.rgb, c.a * cover(ring));
        return;
    }
    if (kind == 7 || kind == 8) {
        float s = _half.x;
        float d = star(p, s * 0.92, 0.5) - s * 0.06;
        if (kind == 8) d = abs(d + s * 0.05) - s * 0.05;
        outColor = vec4(c.rgb, c.a * cover(d));
        return;
    }
    if (kind == 9) {
        // A pointing hand, finger up: white with a plum outline.
        vec2 q = p / _half.y;
        float d = box(q - vec2(0.08, -0.42), vec2(0.42, 0.40), 0.24);
        d = min(d, capsule(q, vec2(-0.10, -0.2), vec2(-0.10, 0.78), 0.15));
        d = min(d, capsule(q, vec2(-0.30, -0.42), vec2(-0.58, -0.12), 0.12));
        float px = fwidth(q.y);
        vec4 fill = vec4(1.0, 1.0, 1.0, cover(d / px));
        vec4 line = vec4(0.353, 0.176, 0.290, cover((d - 0.07) / px));
        vec4 both = over(fill, line);
        outColor = vec4(both.rgb, both.a * c.a);
        return;
    }
    if (kind == 10) {
        // A coin: a gold disc with a darker rim and a white glint.
        float d = length(p) - _half.x;
        float inner = length(p) - _half.x * 0.74;
        vec3 gold = c.rgb * (inner < 0.0 ? 1.0 : 0.82);
        float glint = smoothstep(_half.x * 0.22, 0.0, length(p - vec2(-0.32, 0.34) * _half.x));
        outColor = vec4(mix(gold, vec3(1.0), glint * 0.9), c.a * cover(d));
        return;
    }
    if (kind >= 11 && kind <= 15) {
        vec2 q = p / min(_half.x, _half.y);
        float px = fwidth(q.y);
        float icon;
        if (kind == 11) {
            float a = atan(q.y, q.x);
            float teeth = clamp(cos(a * 8.0) * 3.0, -1.0, 1.0);
            icon = max(length(q) - (0.40 + 0.09 * teeth), -(length(q) - 0.16));
        } else if (kind == 14 || kind == 15) {
            // The phone alone on a button (15); the bare icon (14) adds its shaking, drawn
            // over that button it shows haptics on.
            icon = abs(box(q, vec2(0.2, 0.36), 0.08)) - 0.06;
            icon = min(icon, box(q - vec2(0.0, -0.24), vec2(0.05, 0.03), 0.02));
            for (int side = -1; side <= 1 && kind == 14; side += 2) {
                float s = float(side);
                icon = min(icon, capsule(q, vec2(0.36 * s, -0.16), vec2(0.36 * s, 0.16), 0.045));
                icon = min(icon, capsule(q, vec2(0.52 * s, -0.09), vec2(0.52 * s, 0.09), 0.045));
            }
        } else {
            vec2 s = q + vec2(0.16, 0.0);
            float body = box(s - vec2(-0.18, 0.0), vec2(0.09, 0.12), 0.03);
            float cone = max(abs(s.x + 0.02) - 0.11, abs(s.y) - (0.14 + (s.x + 0.13) * 1.1)) * 0.7;
            icon = min(body, cone);
            if (kind == 12) {
                for (int i = 1; i <= 2; ++i) {
                    float radius = 0.12 + 0.16 * float(i);
                    float arc = abs(length(s - vec2(0.02, 0.0)) - radius) - 0.04;
                    icon = min(icon, max(arc, abs(s.y) - (s.x - 0.02) * 0.9));
                }
            } else {
                icon = min(icon, capsule(q, vec2(0.14, -0.14), vec2(0.40, 0.14), 0.05));
                icon = min(icon, capsule(q, vec2(0.14, 0.14), vec2(0.40, -0.14), 0.05));
            }
        }
        vec4 glyph = vec4(1.0, 1.0, 1.0, cover(icon / px));
        if (kind == 14) {
            outColor = vec4(glyph.rgb * c.rgb, glyph.a * c.a);
            return;
        }
        float tint = clamp((min(c.r, min(c.g, c.b)) - 0.45) / 0.55, 0.0, 1.0);
        vec3 face = mix(vec3(0.788, 0.722, 0.816), vec3(1.0, 0.435, 0.639), tint);
        float disc = length(q) - 0.95;
        float lip = length(q + vec2(0.0, 0.07)) - 0.95;
        vec4 button = over(vec4(face, cover(disc / px)), vec4(face * 0.72, cover(lip / px)));
        vec4 both = over(glyph, button);
        outColor = vec4(both.rgb, both.a * c.a);
        return;
    }
    outColor = c;
#endif
}
)";

}  // namespace rr::shaders
