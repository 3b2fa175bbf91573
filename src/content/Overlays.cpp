/*
 * Lays out the controls drawn over the game: a touch layer with a stick, a look pad and buttons,
 * and a desktop layer with one line of key hints. Touch buttons go through controlButton, which
 * makes the captioned button, ties it to a named control and passes it to addIcon for its picture.
 * The button objects carry their control's name, so code that receives the overlays can look them
 * up by that name. Neither layer is switched off here; the caller gets pointers to both and
 * decides which one shows.
 */
#include "content/Overlays.h"

#include <algorithm>

#include "content/UiBuild.h"
#include "foundation/InputNames.h"
#include "platform/input/OnScreenWidgets.h"

namespace laga::content {

namespace {}  // namespace

void addIcon(Scene& scene, GameObject& button, const std::string& sprite, Color tint) {
    const Vec2 size = button.getComponent<RectTransform>()->sizeDelta;
    // The shorter edge sets the size, so the icon stays square on a button that is not: 70 by 50
    // gives a side of 28.
    const float side = std::min(size.x, size.y) * 0.56f;
    auto& icon =
        widget(scene, button, "Icon", Place{.offset = {0, size.y * 0.1f}, .size = {side, side}})
            .addComponent<Image>();
    icon.sprite = sprite;
    icon.color = tint;
    // A button without a "Label" child still gets its icon; the caption steps are skipped.
    if (GameObject* label = button.findChild("Label")) {
        auto* rt = label->getComponent<RectTransform>();
        // Anchor and pivot both sit at the bottom middle, so the position below counts up from the
        // button's lower edge.
        rt->anchorMin = rt->anchorMax = {0.5f, 0};
        rt->pivot = {0.5f, 0};
        rt->anchoredPosition = {0, 2};
        // The limits keep captions readable on small buttons. A height of 130 gives a strip of 39
        // and a font cut from 26 to 20; a height of 50 gives a strip raised from 15 to 18 and a
        // font raised from 10 to 13.
        rt->sizeDelta = {size.x, std::max(18.0f, size.y * 0.3f)};
        auto* text = label->getComponent<Text>();
        text->fontSize = static_cast<int>(std::clamp(size.y * 0.2f, 13.0f, 20.0f));
    }
}

namespace {

void controlButton(Scene& scene, GameObject& parent, std::string_view control, Place place,
                   std::string label, const std::string& sprite, Color tint) {
    Button& b = button(scene, parent, std::string(control), place, std::move(label),
                       Color{0.15f, 0.12f, 0.1f, 0.55f});
    b.gameObject().addComponent<OnScreenButton>().control = std::string(control);
    addIcon(scene, b.gameObject(), sprite, tint);
}

const Color kBladeTint{0.95f, 0.92f, 0.85f, 1};
const Color kTrailTint{0.55f, 0.95f, 1, 1};
const Color kBurstTint{1, 0.78f, 0.3f, 1};
const Color kRingTint{1, 0.85f, 0.35f, 1};
const Color kHealTint{0.45f, 1, 0.5f, 1};
const Color kEmoteTint{1, 0.9f, 0.55f, 1};

}  // namespace

Overlays buildControlOverlays(Scene& scene, GameObject& canvas) {
    GameObject& mobile = widget(scene, canvas, "ControlMobile", Place{.size = {1280, 720}});
    {
        auto& stick = panel(scene, mobile, "Joystick",
                            Place{.anchor = {0, 0}, .offset = {170, 170}, .size = {240, 240}},
                            Color{1, 1, 1, 0.12f});
        stick.gameObject().addComponent<OnScreenStick>();
        auto& look = panel(scene, mobile, "LookPad",
                           Place{.anchor = {0.5f, 0.5f}, .offset = {120, 80}, .size = {520, 420}},
                           Color{1, 1, 1, 0.0f});
        auto& pad = look.gameObject().addComponent<OnScreenStick>();
        // The look pad is a second stick, so it is pointed at axes of its own; the joystick above
        // keeps the component's defaults.
        pad.horizontal = std::string(kX);
        pad.vertical = std::string(kY);
        pad.lookPad = true;
        // Centre of the attack button, measured from the lower right corner. The skill and healing
        // buttons are placed relative to it, so moving this moves the cluster: skill 1 lands at
        // (-280, 110).
        const Vec2 base{-130, 130};
        controlButton(scene, mobile, kAttack,
                      {.anchor = {1, 0}, .offset = base, .size = {130, 130}}, "Serang", "attack",
                      kBladeTint);
        controlButton(scene, mobile, kSkill1,
                      {.anchor = {1, 0}, .offset = base + Vec2{-150, -20}, .size = {90, 90}}, "1",
                      "skill1", kTrailTint);
        controlButton(scene, mobile, kSkill2,
                      {.anchor = {1, 0}, .offset = base + Vec2{-120, 110}, .size = {90, 90}}, "2",
                      "skill2", kBurstTint);
        controlButton(scene, mobile, kSkill3,
                      {.anchor = {1, 0}, .offset = base + Vec2{0, 160}, .size = {90, 90}}, "3",
                      "skill3", kRingTint);
        controlButton(scene, mobile, kHealing,
                      {.anchor = {1, 0}, .offset = base + Vec2{-260, -40}, .size = {80, 80}}, "",
                      "healing", kHealTint);
        const char* emotes[] = {"emot1", "emot2", "emot3", "emot4"};
        // Counts back from the right edge so the row reads 1 to 4 from left to right: i = 0 sits
        // at -300, i = 3 at -60, with 10 units between buttons 70 wide.
        for (int i = 0; i < 4; ++i)
            controlButton(
                scene, mobile, emotes[i],
                {.anchor = {1, 1}, .offset = {-60.0f - 80.0f * (3 - i), -150}, .size = {70, 50}},
                "E" + std::to_string(i + 1), "emote", kEmoteTint);
    }
    GameObject& desktop = widget(scene, canvas, "ControlDekstop", Place{.size = {1280, 720}});
    text(scene, desktop, "Keys",
         Place{.anchor = {0, 0}, .offset = {20, 20}, .size = {760, 40}, .pivot = {0, 0}},
         "WASD jalan  |  Klik kiri serang  |  Q E R jurus  |  H obati  |  1-4 emote  |  Esc jeda",
         18, TextAlignment::MiddleLeft, Color{1, 1, 1, 0.85f});
    return {&mobile, &desktop};
}

}  // namespace laga::content
