#pragma once
// Small builders for the scenes' widgets: a canvas, panels, texts, bars and buttons placed by
// anchors (0..1 of the parent) and a size in reference pixels.

#include <string>

#include "foundation/CoinWallet.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace laga::content {

/// Where a widget sits: an anchor point in its parent (0..1), an offset and a size in
/// reference pixels (1280×720).
struct Place {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset{};
    Vec2 size{200, 60};
    Vec2 pivot{0.5f, 0.5f};
};

GameObject& canvas(Scene& scene, std::string name, RenderMode mode = RenderMode::ScreenSpace,
                   GameObject* parent = nullptr, int sortOrder = 0);
GameObject& widget(Scene& scene, GameObject& parent, std::string name, const Place& place);
Panel& panel(Scene& scene, GameObject& parent, std::string name, const Place& place, Color color);
Text& text(Scene& scene, GameObject& parent, std::string name, const Place& place,
           std::string value, int fontSize = 24, TextAlignment align = TextAlignment::MiddleCenter,
           Color color = Color::white());
/// A bar: a dark back and a fill image in front (the returned image).
Image& bar(Scene& scene, GameObject& parent, std::string name, const Place& place, Color fill);
Button& button(Scene& scene, GameObject& parent, std::string name, const Place& place,
               std::string label, Color color = Color{0.55f, 0.27f, 0.07f, 0.95f});
InputField& inputField(Scene& scene, GameObject& parent, std::string name, const Place& place,
                       std::string placeholder, int characterLimit = 0);

/// The heads-up wallet box at the top left of `hud`: the health bar, coins and kills, wired to
/// `wallet`.
void walletBox(Scene& scene, GameObject& hud, CoinWallet& wallet);

}  // namespace laga::content
