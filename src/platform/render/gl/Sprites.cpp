/*
 * Draws small named icons as vector shapes into an ImGui draw list. The entry point at the end
 * turns a box into a centre and a radius, then picks one helper by name; the helpers scale their
 * shapes by that radius and tint them with the caller's colour. Later shapes cover earlier ones,
 * so the order of calls inside a helper matters. Outlines are first gathered in the draw list's
 * current path, which must be stroked, and so emptied, before the next one starts. No state is
 * kept here: the one moving icon gets its pose from the time passed in.
 */
#include "platform/render/gl/Sprites.h"

#include <algorithm>
#include <cmath>

namespace laga::gl {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Multiplies the alpha already there instead of replacing it, so a faded tint stays faded: alpha
// 128 with a factor of 0.5 gives 64.
ImU32 withAlpha(ImU32 color, float alpha) {
    ImVec4 c = ImGui::ColorConvertU32ToFloat4(color);
    c.w *= alpha;
    return ImGui::ColorConvertFloat4ToU32(c);
}

// Scales red, green and blue only; alpha is kept, so shaded parts are as transparent as the rest.
ImU32 darker(ImU32 color, float k) {
    ImVec4 c = ImGui::ColorConvertU32ToFloat4(color);
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x * k, c.y * k, c.z * k, c.w));
}

// Screen y grows downward, so angles run clockwise: 0 is right, pi/2 is down and -pi/2 is up.
ImVec2 at(ImVec2 c, float r, float angle) {
    return ImVec2(c.x + r * std::cos(angle), c.y + r * std::sin(angle));
}

/// An ellipse as the current path (closed when stroked with ImDrawFlags_Closed).
void ellipsePath(ImDrawList& dl, ImVec2 c, ImVec2 radii, int segments) {
    // Stops one step short of the full turn, so the start point is not repeated; the closing flag
    // adds the last edge.
    for (int i = 0; i < segments; ++i) {
        const float a = static_cast<float>(i) * 2 * kPi / static_cast<float>(segments);
        dl.PathLineTo(ImVec2(c.x + radii.x * std::cos(a), c.y + radii.y * std::sin(a)));
    }
}

/// A five-pointed star as a fan of triangles (a star is not convex).
void star(ImDrawList& dl, ImVec2 c, float r, float turn, ImU32 color) {
    ImVec2 p[10];
    // Even points are tips, odd ones notches, 36 degrees apart. With a turn of 0 the first tip
    // points straight up.
    for (int i = 0; i < 10; ++i)
        p[i] = at(c, i % 2 ? r * 0.45f : r, turn - kPi / 2 + static_cast<float>(i) * kPi / 5);
    // The modulo joins point 9 back to point 0.
    for (int i = 0; i < 10; ++i) dl.AddTriangleFilled(c, p[i], p[(i + 1) % 10], color);
}

void knock(ImDrawList& dl, ImVec2 c, float r, ImU32 color, float time) {
    // A squashed orbit of three stars seen from a little above, turning.
    const ImU32 orbit = withAlpha(color, 0.45f);
    ellipsePath(dl, c, ImVec2(r * 0.9f, r * 0.35f), 32);
    dl.PathStroke(orbit, ImDrawFlags_Closed, std::max(1.5f, r * 0.08f));
    for (int i = 0; i < 3; ++i) {
        // The stars stay 120 degrees apart and advance 2.4 radians per unit of time.
        const float a = time * 2.4f + static_cast<float>(i) * 2 * kPi / 3;
        const ImVec2 p(c.x + std::cos(a) * r * 0.9f, c.y + std::sin(a) * r * 0.35f);
        // A positive sine is the lower, nearer half of the orbit: the size runs from 0.26 r at the
        // back to 0.46 r at the front.
        const float s = r * (0.36f + 0.1f * std::sin(a));  // nearer stars look bigger
        star(dl, ImVec2(p.x + 1, p.y + 1.5f), s, a, IM_COL32(0, 0, 0, 90));
        star(dl, p, s, a, color);
    }
}

void verified(ImDrawList& dl, ImVec2 c, float r, ImU32 color) {
    // A scalloped rosette with a white tick.
    constexpr int kBumps = 12;
    // Neighbouring bumps are about 0.40 r apart and 0.48 r wide, so they overlap without gaps.
    for (int i = 0; i < kBumps; ++i)
        dl.AddCircleFilled(at(c, r * 0.78f, static_cast<float>(i) * 2 * kPi / kBumps), r * 0.24f,
                           color, 12);
    dl.AddCircleFilled(c, r * 0.8f, color, 32);
    const float w = std::max(2.0f, r * 0.2f);
    const ImVec2 tick[3] = {ImVec2(c.x - r * 0.38f, c.y + r * 0.02f),
                            ImVec2(c.x - r * 0.1f, c.y + r * 0.3f),
                            ImVec2(c.x + r * 0.42f, c.y - r * 0.3f)};
    dl.AddPolyline(tick, 3, IM_COL32(255, 255, 255, 255), ImDrawFlags_None, w);
}

void blade(ImDrawList& dl, ImVec2 c, float r, ImU32 color) {
    // A straight blade from lower left to upper right, with a guard and a hilt.
    const ImVec2 tip(c.x + r * 0.8f, c.y - r * 0.8f);
    const ImVec2 guard(c.x - r * 0.35f, c.y + r * 0.35f);
    // Unit vectors along the blade and across it; 0.7071 is 1/sqrt(2).
    const ImVec2 d(0.7071f, -0.7071f), n(0.7071f, 0.7071f);
    const float w = r * 0.16f;
    // The half width tapers from 0.16 r at the guard to 0.064 r just before the tip.
    dl.AddQuadFilled(
        ImVec2(guard.x + n.x * w, guard.y + n.y * w), ImVec2(guard.x - n.x * w, guard.y - n.y * w),
        ImVec2(tip.x - d.x * r * 0.2f - n.x * w * 0.4f, tip.y - d.y * r * 0.2f - n.y * w * 0.4f),
        ImVec2(tip.x - d.x * r * 0.2f + n.x * w * 0.4f, tip.y - d.y * r * 0.2f + n.y * w * 0.4f),
        color);
    // Reuses the quad's two narrow corners, so the point joins the blade without a step.
    dl.AddTriangleFilled(
        ImVec2(tip.x - d.x * r * 0.2f - n.x * w * 0.4f, tip.y - d.y * r * 0.2f - n.y * w * 0.4f),
        tip,
        ImVec2(tip.x - d.x * r * 0.2f + n.x * w * 0.4f, tip.y - d.y * r * 0.2f + n.y * w * 0.4f),
        color);
    const float g = r * 0.42f;
    dl.AddLine(ImVec2(guard.x - n.x * g, guard.y - n.y * g),
               ImVec2(guard.x + n.x * g, guard.y + n.y * g), darker(color, 0.75f),
               std::max(2.0f, r * 0.16f));
    const ImVec2 pommel(c.x - r * 0.78f, c.y + r * 0.78f);
    dl.AddLine(guard, pommel, darker(color, 0.6f), std::max(2.0f, r * 0.2f));
    dl.AddCircleFilled(pommel, r * 0.14f, darker(color, 0.75f), 12);
}

void trail(ImDrawList& dl, ImVec2 c, float r, ImU32 color) {
    // Three swooshes of a swing, thinning toward their tails.
    for (int i = 0; i < 3; ++i) {
        // From the inside out the radii are 0.45, 0.67 and 0.89 r, while alpha falls 1, 0.75, 0.5
        // and the width shrinks too.
        const float rr = r * (0.45f + 0.22f * static_cast<float>(i));
        const float alpha = 1.0f - 0.25f * static_cast<float>(i);
        dl.PathArcTo(ImVec2(c.x - r * 0.1f, c.y + r * 0.15f), rr, kPi * 1.05f, kPi * 1.75f, 16);
        dl.PathStroke(withAlpha(color, alpha), ImDrawFlags_None,
                      std::max(1.5f, r * (0.2f - 0.05f * static_cast<float>(i))));
    }
    // Sits on the end of the innermost arc, so centre, radius and angle must match that arc's.
    dl.AddCircleFilled(at(ImVec2(c.x - r * 0.1f, c.y + r * 0.15f), r * 0.45f, kPi * 1.75f),
                       r * 0.14f, color, 12);
}

void burst(ImDrawList& dl, ImVec2 c, float r, ImU32 color) {
    constexpr int kRays = 8;
    for (int i = 0; i < kRays; ++i) {
        const float a = static_cast<float>(i) * 2 * kPi / kRays;
        const float a0 = a - 0.16f, a1 = a + 0.16f;
        // Long and short rays alternate. Their bases at 0.3 r are hidden by the 0.34 r disc drawn
        // next.
        dl.AddTriangleFilled(at(c, r * 0.3f, a0), at(c, r * (i % 2 ? 0.75f : 0.98f), a),
                             at(c, r * 0.3f, a1), color);
    }
    dl.AddCircleFilled(c, r * 0.34f, color, 20);
    dl.AddCircleFilled(c, r * 0.18f, IM_COL32(255, 255, 255, 230), 16);
}

void ring(ImDrawList& dl, ImVec2 c, float r, ImU32 color) {
    // A shock ring on the ground, seen from above at a slant, with a smaller one inside.
    ellipsePath(dl, c, ImVec2(r * 0.92f, r * 0.5f), 32);
    // Stroking here empties the path; otherwise the inner ellipse would be joined to this one.
    dl.PathStroke(color, ImDrawFlags_Closed, std::max(2.0f, r * 0.16f));
    ellipsePath(dl, c, ImVec2(r * 0.5f, r * 0.26f), 24);
    dl.PathStroke(withAlpha(color, 0.7f), ImDrawFlags_Closed, std::max(1.5f, r * 0.1f));
    dl.AddCircleFilled(ImVec2(c.x, c.y - r * 0.2f), r * 0.14f, color, 12);
}

void cross(ImDrawList& dl, ImVec2 c, float r, ImU32 color) {
    const float arm = r * 0.26f, len = r * 0.78f;
    dl.AddRectFilled(ImVec2(c.x - arm, c.y - len), ImVec2(c.x + arm, c.y + len), color, arm * 0.5f);
    dl.AddRectFilled(ImVec2(c.x - len, c.y - arm), ImVec2(c.x + len, c.y + arm), color, arm * 0.5f);
}

void smile(ImDrawList& dl, ImVec2 c, float r, ImU32 color) {
    const float w = std::max(1.5f, r * 0.12f);
    dl.AddCircle(c, r * 0.82f, color, 32, w);
    dl.AddCircleFilled(ImVec2(c.x - r * 0.3f, c.y - r * 0.22f), r * 0.11f, color, 10);
    dl.AddCircleFilled(ImVec2(c.x + r * 0.3f, c.y - r * 0.22f), r * 0.11f, color, 10);
    // These angles lie below the centre, which makes the mouth curve as a smile.
    dl.PathArcTo(ImVec2(c.x, c.y + r * 0.02f), r * 0.45f, kPi * 0.2f, kPi * 0.8f, 14);
    dl.PathStroke(color, ImDrawFlags_None, w);
}

}  // namespace

// Returns false only for an unknown name, with nothing drawn. Names are matched exactly, including
// case.
bool drawSprite(ImDrawList& dl, std::string_view name, ImVec2 a, ImVec2 b, ImU32 color,
                float time) {
    const ImVec2 c((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
    // The shorter side decides, so a 40 by 20 box gives a radius of 10, centred.
    const float r = 0.5f * std::min(b.x - a.x, b.y - a.y);
    // Tiny, empty or inverted boxes draw nothing yet return true, before the name is looked at.
    if (r <= 0.5f) return true;
    if (name == "knock")
        knock(dl, c, r, color, time);
    else if (name == "verified")
        verified(dl, c, r, color);
    else if (name == "attack")
        blade(dl, c, r, color);
    else if (name == "skill1")
        trail(dl, c, r, color);
    else if (name == "skill2")
        burst(dl, c, r, color);
    else if (name == "skill3")
        ring(dl, c, r, color);
    else if (name == "healing")
        cross(dl, c, r, color);
    else if (name == "emote")
        smile(dl, c, r, color);
    else
        return false;
    return true;
}

}  // namespace laga::gl
