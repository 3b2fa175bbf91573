/*
 * Turns a material's pattern, variant and three colours into a square RGBA image, and provides the
 * mip arithmetic for such images. `makePatternTexture` fills one `Painter` from the material, then
 * asks `paint` for a colour at each texel centre; `paint` picks the routine for the pattern. Those
 * routines combine geometric masks with hashed noise, so equal inputs repeat the same picture and
 * no random state is kept between calls. Colours stay as unclamped floats until `toByte` stores
 * them. `buildMipChain` then halves a finished image down to 1 x 1, while the last three functions
 * work on level numbers and sizes alone.
 */
#include "platform/render/PatternTexture.h"

#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace laga {

// Every painter below works on one tile, u and v in [0, 1), and must tile: motif grids use
// whole numbers of cells per tile and noise repeats with a whole-number period.

namespace {

constexpr float kTau = 6.2831853f;

// Working colour without alpha. Channels may go above 1 while shading factors are multiplied in;
// they are limited only when the texel is written.
struct Rgb {
    float r, g, b;
};

Rgb toRgb(Color c) {
    return {c.r, c.g, c.b};
}
Rgb mix(Rgb a, Rgb b, float t) {
    // Limiting t first means a weight outside 0 to 1 gives one of the two end colours and never
    // overshoots them.
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb scaleRgb(Rgb a, float s) {
    return {a.r * s, a.g * s, a.b * s};
}
float smoothstep(float e0, float e1, float x) {
    // The edges must differ, or this divides by zero. They may be given in falling order: with e0
    // = 0.25 and e1 = 0, x = 0 gives 1 and x = 0.25 gives 0, which `knit` uses.
    const float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
float fract(float x) {
    return x - std::floor(x);
}
int wrap(int i, int n) {
    // The remainder of a negative number is negative in C++, so n is added and the remainder taken
    // again: i = -1, n = 8 gives -1, then 7. n must be positive.
    return ((i % n) + n) % n;
}

// Hashes a lattice point and a seed to 32 bits. The arithmetic is unsigned, so overflow wraps in a
// defined way and negative coordinates are allowed. Changing a constant or a shift changes every
// generated texture.
uint32_t hash3(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
                 seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}
float rand01(int x, int y, uint32_t seed) {
    // Keeps 24 bits because a float holds each such integer exactly. The largest result is
    // 16777215 / 16777216, so 1 is never returned.
    return static_cast<float>(hash3(x, y, seed) & 0xffffff) / static_cast<float>(0x1000000);
}

/// Value noise of period `period` cells per tile at tile coordinates (u, v).
float noise(float u, float v, int period, uint32_t seed) {
    const float x = u * period, y = v * period;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    // Wrapping the lattice index is what makes the noise repeat. With period 8 and u = 0.95, x is
    // 7.6, so the right-hand corner is cell 8, which reads the same value as cell 0.
    auto at = [&](int ix, int iy) { return rand01(wrap(ix, period), wrap(iy, period), seed); };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    // Blends along x on the lower and upper cell edges, then between the two along y. The eased
    // weights are flat at the lattice points, which hides creases between cells.
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}
/// Fractal noise: `octaves` layers from `period` up, each twice as fine and half as strong.
float fbm(float u, float v, int period, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Shifting the period keeps it a whole number, so each layer still repeats with the tile.
        // The seed step gives each layer its own lattice values.
        sum += noise(u, v, period << i, seed + static_cast<uint32_t>(i) * 101u) * amp;
        norm += amp;
        amp *= 0.5f;
    }
    // Dividing by the summed weights keeps the result in the range of one layer: three octaves
    // weigh 0.5 + 0.25 + 0.125 = 0.875. At least one octave is needed, or this is 0 / 0.
    return sum / norm;
}

/// Tiling cellular noise: distance to the nearest and second-nearest jittered point of an
/// `n` x `n` grid, in cell units, and the nearest point's cell id.
struct Cells {
    float f1, f2;
    int id;
};
Cells cells(float u, float v, int n, uint32_t seed, float jitter = 0.8f) {
    const float x = u * n, y = v * n;
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    // The starting distances exceed anything the 3 x 3 search can find, so the first point visited
    // replaces f1 and a later one replaces f2.
    Cells out{9, 9, 0};
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int gx = cx + dx, gy = cy + dy;
            // The wrapped cell picks the random offset and the id, while the unwrapped one places
            // the point. A neighbour across the tile edge therefore has its usual jitter and id
            // but is measured at its position next to this cell.
            const int wx = wrap(gx, n), wy = wrap(gy, n);
            const float px = gx + 0.5f + (rand01(wx, wy, seed) - 0.5f) * jitter;
            const float py = gy + 0.5f + (rand01(wx, wy, seed + 7) - 0.5f) * jitter;
            const float d = std::hypot(px - x, py - y);
            if (d < out.f1) {
                // The old nearest becomes second nearest before it is overwritten. Callers use f2
                // - f1 as a measure of closeness to a cell border, where it falls to 0.
                out.f2 = out.f1;
                out.f1 = d;
                out.id = wy * n + wx;
            } else if (d < out.f2) {
                out.f2 = d;
            }
        }
    return out;
}

/// The wax cracks that run through real batik cloth: thin dark veins.
float crackle(float u, float v, uint32_t seed) {
    const float n = fbm(u, v, 4, 3, seed + 991);
    // A vein follows the contour where the noise crosses 0.5. The factor is 0.65 on that line and
    // returns to 1 once the noise is 0.012 away from it.
    return 1.0f - 0.35f * (1.0f - smoothstep(0.0f, 0.012f, std::abs(n - 0.5f)));
}

/// A thread texture shared by the cloth patterns: faint warp and weft lines.
float clothGrain(float u, float v, int size) {
    // Half as many waves as texels, sampled at texel centres, puts neighbouring texels on opposite
    // peaks: texel 0 gives sin(pi / 2) = 1 and texel 1 gives -1. The returned factor stays between
    // 0.94 and 1.
    const float threads = static_cast<float>(size) / 2.0f;
    const float a = 0.5f + 0.5f * std::sin(u * threads * kTau);
    const float b = 0.5f + 0.5f * std::sin(v * threads * kTau);
    return 0.94f + 0.06f * (a * 0.5f + b * 0.5f);
}

// Everything one texture needs, held constant while its texels are painted. `makePatternTexture`
// initialises the fields by position, so reordering the three colours here would swap them without
// a compile error.
struct Painter {
    Rgb base, pat, acc;
    int variant;
    uint32_t seed;
    int size;

    Rgb plain(float u, float v) const {
        const float n = fbm(u, v, 8, 3, seed);
        return scaleRgb(base, (0.92f + 0.1f * n) * clothGrain(u, v, size));
    }

    Rgb batik(float u, float v) const {
        Rgb c = base;
        // The remainder cannot be negative, since `makePatternTexture` raises negative variants to
        // 0. Variants 4 and up reuse these four motifs with a different seed.
        switch (variant % 4) {
            case 0: {  // kawung: four oval petals around each grid point
                const float x = fract(u * 2) - 0.5f, y = fract(v * 2) - 0.5f;
                const float diag[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
                for (const auto& d : diag) {
                    const float dx = d[0] * 0.7071f, dy = d[1] * 0.7071f;
                    const float px = x - dx * 0.25f, py = y - dy * 0.25f;
                    // Rotates the offset from the petal's centre into the petal's own axes, so the
                    // ellipse test below has half-lengths of 0.2 along the diagonal and 0.1 across
                    // it. Beyond e = 0.62 the petal is drawn as a rim.
                    const float along = px * dx + py * dy, across = -px * dy + py * dx;
                    const float e =
                        (along / 0.2f) * (along / 0.2f) + (across / 0.1f) * (across / 0.1f);
                    if (e < 1) {
                        c = e > 0.62f ? pat : acc;
                        const float core = std::hypot(along, across);
                        if (core < 0.03f) c = pat;
                    }
                }
                const float centre = std::hypot(x, y);
                if (centre < 0.05f) c = pat;
                if (centre > 0.05f && centre < 0.07f) c = acc;
                // Small dots in the gaps between the flowers.
                const float gx = std::abs(x), gy = std::abs(y);
                if (std::hypot(gx - 0.5f, gy) < 0.035f || std::hypot(gx, gy - 0.5f) < 0.035f)
                    c = acc;
                break;
            }
            case 1: {  // parang: diagonal S-shaped bands
                // The coordinate runs across the diagonal, and a small sine of u - v bends the
                // bands. Both u + v after doubling and the four sine waves advance by whole
                // periods over a tile, so the edges meet.
                const float s = u + v + 0.05f * std::sin((u - v) * kTau * 4);
                // Position across one band: accent up to 0.34, pattern-coloured edges at 0.34 to
                // 0.40 and 0.64 to 0.70, a dashed strip at 0.46 to 0.58, and the base colour
                // elsewhere.
                const float w = fract(s * 2);
                if (w < 0.34f)
                    c = acc;
                else if (w < 0.40f || (w > 0.64f && w < 0.70f))
                    c = pat;
                else if (w > 0.46f && w < 0.58f) {
                    const float k = fract((u - v) * 8);
                    c = std::abs(k - 0.5f) < 0.2f ? pat : base;
                }
                if (w < 0.34f) {
                    const float k = fract((u - v) * 8 + 0.25f);
                    if (std::abs(k - 0.5f) < 0.12f && std::abs(w - 0.17f) < 0.09f) c = pat;
                }
                break;
            }
            case 2: {  // truntum: small star flowers scattered on a dark ground
                const int n = 5;
                const float x = u * n, y = v * n;
                const int cx = static_cast<int>(x), cy = static_cast<int>(y);
                // The flower moves at most 0.15 from its cell's middle. Its outer marks reach
                // 0.34, so everything ends within 0.49 and stays inside the cell; larger values
                // would be cut off, because neighbouring cells are not searched.
                const float ox = (rand01(cx, cy, seed) - 0.5f) * 0.3f;
                const float oy = (rand01(cx, cy, seed + 3) - 0.5f) * 0.3f;
                const float px = fract(x) - 0.5f - ox, py = fract(y) - 0.5f - oy;
                const float r = std::hypot(px, py), a = std::atan2(py, px);
                // The cosine makes eight petals, with the outline's radius swinging between 0.22 *
                // 0.30 = 0.066 and 0.22. Scaling the same outline by 0.72 below leaves a rim in
                // the pattern colour.
                const float petal = 0.22f * (0.65f + 0.35f * std::cos(a * 8));
                if (r < petal) c = r < petal * 0.72f ? acc : pat;
                if (r < 0.05f) c = pat;
                if (r > 0.3f && r < 0.34f && std::cos(a * 12) > 0.6f) c = acc;
                break;
            }
            default: {  // mega mendung: banded cloud outlines
                const Cells cl = cells(u, v, 3, seed, 0.6f);
                // A new contour starts every sixth of a cell from the nearest point. Only the
                // first four are coloured, up to a distance of 4 / 6 = 0.67, and the first 0.14 of
                // each becomes an outline.
                const float band = fract(cl.f1 * 6);
                const float ring = cl.f1 * 6;
                if (ring < 4.0f) c = mix(acc, base, ring / 4.0f);
                if (band < 0.14f && ring < 4.0f) c = pat;
                break;
            }
        }
        return scaleRgb(c, crackle(u, v, seed) * clothGrain(u, v, size));
    }

    Rgb ikat(float u, float v) const {
        const int rows = 96;
        const int row = static_cast<int>(v * rows);
        // Each dyed thread bundle shifts a little: the feathered edge of ikat.
        const float jitter = (rand01(row / 2, 0, seed) - 0.5f) * 0.045f;
        const float x = fract((u + jitter) * 2) - 0.5f, y = fract(v * 2) - 0.5f;
        // A diamond-shaped distance. The 0.8 makes the diamonds taller than wide: the 0.32 outline
        // reaches 0.32 sideways and 0.40 up or down.
        const float d = std::abs(x) + std::abs(y) * 0.8f;
        Rgb c = base;
        if (d < 0.12f)
            c = acc;
        else if (d < 0.2f)
            c = base;
        else if (d < 0.32f)
            c = pat;
        else if (d < 0.37f)
            c = acc;
        // Hooks along the diamonds' edges.
        const float hook = std::abs(std::abs(x) - std::abs(y) * 0.8f);
        if (d > 0.4f && hook < 0.03f) c = pat;
        const float streak = 0.9f + 0.1f * noise(u, v, 64, seed + 5);
        return scaleRgb(c, streak * clothGrain(u, v, size));
    }

    Rgb plaid(float u, float v) const {
        auto stripe = [&](float t) {
            // Two repeats of the stripe set per tile. The tests are ordered ranges of w, and the
            // gaps between them fall through to the base colour.
            const float w = fract(t * 2);
            if (w < 0.30f) return pat;
            if (w > 0.40f && w < 0.44f) return acc;
            if (w > 0.56f && w < 0.60f) return acc;
            if (w > 0.70f && w < 0.78f) return scaleRgb(pat, 0.6f);
            return base;
        };
        // Variant 1 has stripes across only (a striped tee), 2 along only (lurik).
        const Rgb warp = variant % 3 == 1 ? base : stripe(u);
        const Rgb weft = variant % 3 == 2 ? base : stripe(v);
        const int px = static_cast<int>(u * size), py = static_cast<int>(v * size);
        // A 2/2 twill: warp over two, under two, shifting one each row.
        const bool warpOver = ((px + py) / 2) % 2 == 0;
        // The upper thread supplies 70 percent of the colour and the lower one 30, so stripes in
        // both directions remain visible where they cross.
        const Rgb c = mix(warpOver ? warp : weft, warpOver ? weft : warp, 0.3f);
        return scaleRgb(c, clothGrain(u, v, size));
    }

    Rgb songket(float u, float v) const {
        Rgb c = base;
        // The glint runs from 0.8 to 1.2, so bright threads can pass 1 here and are limited when
        // stored.
        const float glint = 0.8f + 0.4f * noise(u, v, 64, seed + 11);
        const Rgb gold = scaleRgb(acc, glint);
        // Two borders per tile with a zigzag, and star diamonds between them.
        const float by = fract(v * 2);
        if (by < 0.1f) {
            // `zig` runs from 0 to 0.05 eight times per tile. It widens the gold line in the
            // middle of the border from a half-width of 0.012 to at most 0.027.
            const float zig = std::abs(fract(u * 8) - 0.5f) * 0.1f;
            c = std::abs(by - 0.05f) < 0.012f + zig * 0.3f ? gold : scaleRgb(pat, 0.9f);
            if (by < 0.015f || by > 0.085f) c = gold;
        } else {
            // The part above the border is stretched back to 0 to 1 and doubled, giving two rows
            // of diamonds per border. For by = 0.55 the scaled value is 1, exactly where the
            // second row starts.
            const float x = fract(u * 4) - 0.5f, y = fract((by - 0.1f) / 0.9f * 2) - 0.5f;
            const float d = std::abs(x) + std::abs(y);
            const float star = std::min(std::abs(x), std::abs(y));
            if (d < 0.22f || (d < 0.38f && star < 0.025f)) c = gold;
            // Must follow the gold test, because this centre lies inside the area already painted
            // gold.
            if (d < 0.08f) c = pat;
            if (std::abs(d - 0.45f) < 0.015f) c = scaleRgb(acc, 0.7f);
        }
        return scaleRgb(c, clothGrain(u, v, size));
    }

    Rgb wood(float u, float v) const {
        const int planks = 4;
        const float pu = u * planks;
        const int plank = static_cast<int>(pu);
        const float inPlank = fract(pu);
        const float tone = 0.85f + 0.25f * rand01(plank, 0, seed);
        // Adding the plank number to the seed gives each board its own grain, so the rings break
        // at the joints and do not run across the whole tile.
        const float grain = fbm(u, v, 4, 3, seed + static_cast<uint32_t>(plank));
        const float rings = 0.5f + 0.5f * std::sin((inPlank * 3 + grain * 6 + v * 0.5f) * kTau);
        Rgb c = mix(base, pat, rings * 0.55f);
        c = scaleRgb(c, tone);
        if (inPlank < 0.03f || inPlank > 0.97f) c = scaleRgb(pat, 0.45f);
        // Knots here and there.
        const float kx = rand01(plank, 1, seed), ky = rand01(plank, 2, seed);
        // Measures the shorter way round the tile in v: v = 0.95 and ky = 0.05 give fract(1.4) -
        // 0.5 = -0.1, not 0.9. One axis is in plank widths and the other in tiles, so with four
        // planks a knot is four times as long as it is wide.
        const float kd = std::hypot((inPlank - kx) * 1.0f, fract(v - ky + 0.5f) - 0.5f);
        if (kd < 0.05f) c = mix(scaleRgb(pat, 0.6f), c, kd / 0.05f);
        return c;
    }

    Rgb thatch(float u, float v) const {
        const int rows = 6;
        const float rv = fract(v * rows);
        const int row = static_cast<int>(v * rows);
        // The random shift in u and the per-row seed keep the strands of one row from lining up
        // with the next.
        const float strands = noise(u + rand01(row, 0, seed), rv * 0.15f, 96, seed + row);
        Rgb c = mix(base, pat, strands);
        // Each row overlaps the next one down: darker near its lower edge.
        c = scaleRgb(c, 0.65f + 0.45f * smoothstep(0.0f, 0.7f, rv));
        const float loose = noise(u, v, 48, seed + 77);
        if (loose > 0.72f) c = mix(c, acc, 0.5f);
        return c;
    }

    Rgb leaves(float u, float v) const {
        const Cells a = cells(u, v, 10, seed, 0.9f);
        // A second, coarser and shifted set of cells, whose borders do not follow the first, so
        // the accent patches spread over several leaves.
        const Cells b = cells(u + 0.05f, v + 0.03f, 7, seed + 3, 0.9f);
        const float shade = rand01(a.id, 0, seed);
        Rgb c = mix(base, pat, shade);
        if (b.f1 < 0.35f) c = mix(c, acc, 0.35f * rand01(b.id, 1, seed));
        // At a leaf's border the two distances are equal and the factor is 0.55. It rises to 1.05
        // inside, which separates the leaves with dark gaps.
        c = scaleRgb(c, 0.55f + 0.5f * smoothstep(0.0f, 0.35f, a.f2 - a.f1));
        return c;
    }

    Rgb ground(float u, float v) const {
        const float n = fbm(u, v, 4, 4, seed);
        Rgb c = mix(base, pat, smoothstep(0.3f, 0.75f, n));
        // A few pebbles, blended in so they read as stones, not as noise.
        const Cells p = cells(u, v, 12, seed + 9, 0.9f);
        // The id is hashed so a pebble is kept or dropped as a whole; about one cell in four keeps
        // its pebble. Brightness goes from 0.75 at the rim to 1.05 at the centre.
        if (p.f1 < 0.14f && rand01(p.id, 3, seed) > 0.75f)
            c = mix(c, scaleRgb(acc, 0.75f + 0.3f * (0.14f - p.f1) / 0.14f), 0.7f);
        c = scaleRgb(c, 0.94f + 0.08f * noise(u, v, 32, seed + 1));
        return c;
    }

    Rgb stone(float u, float v) const {
        const Cells s = cells(u, v, 5, seed, 0.7f);
        const float tone = rand01(s.id, 0, seed);
        Rgb c = mix(base, acc, tone * 0.5f);
        c = scaleRgb(c, 0.85f + 0.2f * fbm(u, v, 8, 3, seed + 2));
        const float edge = s.f2 - s.f1;
        // The joint starts in the pattern colour where two stones meet and fades into the stone,
        // reaching its full colour when the distances differ by 0.08.
        if (edge < 0.08f) c = mix(pat, c, edge / 0.08f);
        return c;
    }

    Rgb grass(float u, float v) const {
        const float patches = fbm(u, v, 4, 3, seed);
        Rgb c = mix(base, pat, smoothstep(0.4f, 0.75f, patches));
        const float blades = noise(u, v * 0.25f, 128, seed + 4);
        c = scaleRgb(c, 0.8f + 0.35f * blades);
        if (noise(u, v, 32, seed + 8) > 0.8f) c = mix(c, acc, 0.4f);
        return c;
    }

    Rgb weave(float u, float v) const {
        const int n = 8;
        const float x = u * n, y = v * n;
        const int cx = static_cast<int>(x), cy = static_cast<int>(y);
        // A checkerboard of strands over and under. The even cell count matters: with an odd one,
        // two cells of the same direction would meet at the tile edge.
        const bool horizontal = (cx + cy) % 2 == 0;
        const float across = horizontal ? fract(y) : fract(x);
        const float shade = 0.65f + 0.35f * std::sin(across * kPi);
        Rgb c = horizontal ? base : mix(base, pat, 0.35f);
        c = scaleRgb(c, shade * (0.9f + 0.15f * noise(u, v, 64, seed)));
        if (across < 0.06f || across > 0.94f) c = scaleRgb(pat, 0.6f);
        return c;
    }

    Rgb tile(float u, float v) const {
        const int rows = 6, cols = 4;
        const float ry = v * rows;
        const int row = static_cast<int>(ry);
        // Odd rows are shifted by half a tile. Six rows end on a shifted one, so the alternation
        // carries on into the next repeat; an odd row count would break it.
        const float off = (row % 2) * 0.5f;
        const float rx = fract(u * cols + off);
        const int col = static_cast<int>(u * cols + off);
        const float inRow = fract(ry);
        Rgb c = scaleRgb(base, 0.85f + 0.25f * rand01(col, row, seed));
        // The curved top of each clay tile catches the light.
        c = scaleRgb(c, 0.7f + 0.4f * std::sin(rx * kPi) * (0.6f + 0.4f * inRow));
        if (inRow < 0.08f) c = scaleRgb(pat, 0.5f);
        if (rx < 0.02f || rx > 0.98f) c = scaleRgb(pat, 0.7f);
        return c;
    }

    Rgb fur(float u, float v) const {
        const float strands = noise(u, v * 0.2f, 96, seed);
        const float clumps = fbm(u, v, 8, 2, seed + 2);
        Rgb c = mix(base, pat, strands * 0.7f + clumps * 0.3f);
        return scaleRgb(c, 0.7f + 0.4f * strands);
    }

    Rgb knit(float u, float v) const {
        const int cols = 24, rows = 16;
        const float x = fract(u * cols), y = fract(v * rows);
        // A V stitch: two slanted loops per cell.
        const float left = std::abs((x - 0.25f) - (y - 0.5f) * 0.5f);
        const float right = std::abs((x - 0.75f) + (y - 0.5f) * 0.5f);
        const float loop = std::min(left, right);
        // The edges are passed high to low on purpose: the factor is 1.05 on the middle of a loop
        // and falls to 0.75 at a distance of 0.25.
        Rgb c = scaleRgb(base, 0.75f + 0.3f * smoothstep(0.25f, 0.0f, loop));
        // Open-work holes in a band, as on a crocheted cap.
        const int r = static_cast<int>(v * rows);
        // Rows 0, 4, 8 and 12 of the 16 carry holes, and rows 2 and 10 are tinted with the accent.
        // The two conditions never pick the same row.
        if (r % 4 == 0 && std::hypot(x - 0.5f, y - 0.5f) < 0.22f) c = pat;
        if (r % 8 == 2) c = mix(c, acc, 0.6f);
        return c;
    }

    Rgb paint(Pattern p, float u, float v) const {
        switch (p) {
            case Pattern::Plain:
                return plain(u, v);
            case Pattern::Batik:
                return batik(u, v);
            case Pattern::Ikat:
                return ikat(u, v);
            case Pattern::Plaid:
                return plaid(u, v);
            case Pattern::Songket:
                return songket(u, v);
            case Pattern::Wood:
                return wood(u, v);
            case Pattern::Thatch:
                return thatch(u, v);
            case Pattern::Leaves:
                return leaves(u, v);
            case Pattern::Ground:
                return ground(u, v);
            case Pattern::Stone:
                return stone(u, v);
            case Pattern::Grass:
                return grass(u, v);
            case Pattern::Weave:
                return weave(u, v);
            case Pattern::Tile:
                return tile(u, v);
            case Pattern::Fur:
                return fur(u, v);
            case Pattern::Knit:
                return knit(u, v);
        }
        // Reached only for a value that matches no case, which gives a flat base colour.
        return base;
    }
};

uint8_t toByte(float v) {
    // Limiting comes before the conversion, since shading can push a channel past 1: 1.1 would
    // become 281 and no longer fit a byte. 0.5 is 127.5 and rounds to 128.
    return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f));
}

}  // namespace

Color TextureImage::pixel(int x, int y) const {
    // Rows are stored one after another with four bytes per texel. There is no range check, so x
    // and y must lie inside the image. Widening first keeps the index from overflowing int.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

TextureImage makePatternTexture(const Material& material, int size) {
    size = std::max(size, 4);
    TextureImage image{size, size, std::vector<uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    // The seed mixes variant and pattern, so two patterns with the same variant do not share their
    // random layout. It uses the variant as given, while the motif choice uses the one raised to
    // at least 0.
    const Painter painter{toRgb(material.baseColor),
                          toRgb(material.patternColor),
                          toRgb(material.accentColor),
                          std::max(material.variant, 0),
                          static_cast<uint32_t>(material.variant * 7919 + 17 +
                                                static_cast<int>(material.pattern) * 131),
                          size};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Sampling at texel centres keeps u and v strictly between 0 and 1: size 4 gives
            // 0.125, 0.375, 0.625 and 0.875. The painters rely on it when they cut u * n down to a
            // cell index below n.
            const float u = (static_cast<float>(x) + 0.5f) / size;
            const float v = (static_cast<float>(y) + 0.5f) / size;
            const Rgb c = painter.paint(material.pattern, u, v);
            uint8_t* px = &image.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            px[0] = toByte(c.r);
            px[1] = toByte(c.g);
            px[2] = toByte(c.b);
            // Alpha comes from the base colour alone; the pattern and accent alphas have no
            // effect.
            px[3] = toByte(material.baseColor.a);
        }
    return image;
}

// Returns the image itself as level 0, followed by each smaller level; an empty image gives an
// empty chain. An 8 x 2 image yields 8 x 2, 4 x 1, 2 x 1 and 1 x 1.
std::vector<TextureImage> buildMipChain(const TextureImage& image) {
    std::vector<TextureImage> chain;
    if (image.empty()) return chain;
    chain.push_back(image);
    while (chain.back().width > 1 || chain.back().height > 1) {
        const TextureImage& src = chain.back();
        TextureImage dst{std::max(src.width / 2, 1), std::max(src.height / 2, 1), {}};
        dst.rgba.resize(static_cast<std::size_t>(dst.width) * dst.height * 4);
        for (int y = 0; y < dst.height; ++y)
            for (int x = 0; x < dst.width; ++x)
                for (int ch = 0; ch < 4; ++ch) {
                    int sum = 0;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx) {
                            // Once a side has shrunk to 1, its second sample would lie outside the
                            // image. The limit reads the same row or column twice, so the division
                            // by 4 still gives a true average.
                            const int sx = std::min(x * 2 + dx, src.width - 1);
                            const int sy = std::min(y * 2 + dy, src.height - 1);
                            sum +=
                                src.rgba[(static_cast<std::size_t>(sy) * src.width + sx) * 4 + ch];
                        }
                    // Adding 2 rounds to nearest where plain division would round down: a sum of 6
                    // gives 2, not 1. Without it each level would drift darker.
                    dst.rgba[(static_cast<std::size_t>(y) * dst.width + x) * 4 + ch] =
                        static_cast<uint8_t>((sum + 2) / 4);
                }
        // The push may reallocate the vector and leave `src` dangling, so it has to come after the
        // last read from `src`. The next pass takes a new reference.
        chain.push_back(std::move(dst));
    }
    return chain;
}

// Counts halvings of the larger side, rounding down as `buildMipChain` does: 8 x 2 gives 4 levels.
// When neither side is positive the result is 0.
int mipLevelCount(int width, int height) {
    int levels = 1;
    int s = std::max(width, height);
    while (s > 1) {
        s /= 2;
        ++levels;
    }
    return s < 1 ? 0 : levels;
}

int mipBaseLevel(int mipmapLimit, int levelCount) {
    // This check must come first, because `std::clamp` needs an upper bound that is not below the
    // lower one, and zero levels would make it -1.
    if (levelCount <= 0) return 0;
    // A limit beyond the chain selects its smallest level: limit 5 with 3 levels gives 2. A
    // negative limit gives the full-size level.
    return std::clamp(mipmapLimit, 0, levelCount - 1);
}

int mipSize(int size, int level) {
    if (level < 0) level = 0;
    // Shifting an int by its full width or more is undefined, hence the cap at 30. The floor of 1
    // matches the chain: size 256 at level 3 is 32, and at level 9 it is 1.
    return std::max(size >> std::min(level, 30), 1);
}

}  // namespace laga
