/*
 * Builds UI objects in code: each helper creates a scene object, attaches its components and
 * returns a reference for further setup. Apart from the canvas, every element gets its rectangle
 * from widget(), which turns a Place into anchors, pivot, offset and size. Composite elements nest
 * further widgets under their own object, and walletBox() combines the helpers into a HUD block,
 * storing references to the parts that show values in the CoinWallet.
 */
#include "content/UiBuild.h"

namespace laga::content {

// The anchors span the full parent range, so a zero sizeDelta adds nothing to the stretched area.
// A WorldSpace canvas gets 120 by 40 instead.
GameObject& canvas(Scene& scene, std::string name, RenderMode mode, GameObject* parent,
                   int sortOrder) {
    GameObject& o = scene.createObject(std::move(name), parent);
    auto& c = o.addComponent<Canvas>();
    c.renderMode = mode;
    c.sortOrder = sortOrder;
    auto& r = o.addComponent<RectTransform>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = mode == RenderMode::WorldSpace ? Vec2{120, 40} : Vec2{0, 0};
    return o;
}

GameObject& widget(Scene& scene, GameObject& parent, std::string name, const Place& place) {
    GameObject& o = scene.createObject(std::move(name), &parent);
    auto& r = o.addComponent<RectTransform>();
    // Both anchors share one point, so sizeDelta is the element's whole size rather than a margin
    // added to the parent's.
    r.anchorMin = r.anchorMax = place.anchor;
    r.pivot = place.pivot;
    r.anchoredPosition = place.offset;
    r.sizeDelta = place.size;
    return o;
}

Panel& panel(Scene& scene, GameObject& parent, std::string name, const Place& place, Color color) {
    auto& p = widget(scene, parent, std::move(name), place).addComponent<Panel>();
    p.color = color;
    return p;
}

Text& text(Scene& scene, GameObject& parent, std::string name, const Place& place,
           std::string value, int fontSize, TextAlignment align, Color color) {
    auto& t = widget(scene, parent, std::move(name), place).addComponent<Text>();
    t.text = std::move(value);
    t.fontSize = fontSize;
    t.alignment = align;
    t.color = color;
    return t;
}

// Returns the fill, not the dark backing that is its parent. Position comes from the backing
// alone; the fill takes just the size from place.
Image& bar(Scene& scene, GameObject& parent, std::string name, const Place& place, Color fill) {
    // The name is copied here, not moved, because it is needed again for the fill: "HealthBarUI"
    // gives a child "HealthBarUIFill".
    GameObject& back = widget(scene, parent, name, place);
    // The back is an image too, so hiding a bar's first image hides the whole bar.
    back.addComponent<Image>().color = Color{0.1f, 0.08f, 0.06f, 0.85f};
    auto& img = widget(scene, back, name + "Fill", Place{.size = place.size}).addComponent<Image>();
    img.color = fill;
    img.fillMethod = FillMethod::Horizontal;
    return img;
}

Button& button(Scene& scene, GameObject& parent, std::string name, const Place& place,
               std::string label, Color color) {
    GameObject& o = widget(scene, parent, std::move(name), place);
    o.addComponent<Panel>().color = color;
    auto& b = o.addComponent<Button>();
    // The label is a child with the button's own size, so it is placed relative to the button and
    // not to the button's parent.
    text(scene, o, "Label", Place{.size = place.size}, std::move(label), 22);
    return b;
}

InputField& inputField(Scene& scene, GameObject& parent, std::string name, const Place& place,
                       std::string placeholder, int characterLimit) {
    GameObject& o = widget(scene, parent, std::move(name), place);
    o.addComponent<Panel>().color = Color{1, 1, 1, 0.9f};
    auto& f = o.addComponent<InputField>();
    f.placeholder = std::move(placeholder);
    f.characterLimit = characterLimit;
    return f;
}

void walletBox(Scene& scene, GameObject& hud, CoinWallet& wallet) {
    // Anchor and pivot are both {0, 1}, so the offset {20, -20} insets that same corner of the box
    // from the matching corner of the HUD.
    GameObject& box =
        widget(scene, hud, "Wallet",
               Place{.anchor = {0, 1}, .offset = {20, -20}, .size = {360, 96}, .pivot = {0, 1}});
    box.addComponent<Panel>().color = Color{0, 0, 0, 0.4f};
    // bar() returns the fill image, so the wallet's reference reaches the coloured part and not
    // its backing.
    wallet.healthBarUI = bar(scene, box, "HealthBarUI",
                             Place{.anchor = {0.5f, 1}, .offset = {0, -20}, .size = {330, 22}},
                             Color{0.85f, 0.15f, 0.1f, 1})
                             .refAs<Image>();
    text(scene, box, "CoinLabel", Place{.anchor = {0, 0}, .offset = {50, 28}, .size = {80, 30}},
         "Koin", 18, TextAlignment::MiddleLeft);
    // The wallet keeps this value text, which starts at "0"; the "Koin" caption beside it is fixed
    // and no reference to it is stored.
    wallet.CoinTXT =
        text(scene, box, "CoinTXT", Place{.anchor = {0, 0}, .offset = {130, 28}, .size = {90, 30}},
             "0", 22, TextAlignment::MiddleLeft, Color{1, 0.85f, 0.3f, 1})
            .refAs<Text>();
    text(scene, box, "KillLabel", Place{.anchor = {0, 0}, .offset = {230, 28}, .size = {60, 30}},
         "Kill", 18, TextAlignment::MiddleLeft);
    wallet.killTotalTxt =
        text(scene, box, "KillTxt", Place{.anchor = {0, 0}, .offset = {300, 28}, .size = {80, 30}},
             "0", 22, TextAlignment::MiddleLeft)
            .refAs<Text>();
}

}  // namespace laga::content
