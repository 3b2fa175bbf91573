#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFields.h"
#include "support/SceneFixture.h"

namespace laga {

std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}

namespace {

constexpr Vec2 kReference{1280, 720};

/// A screen-space canvas with a rect-transform child builder.
struct LayoutFixture : test::SceneFixture {
    LayoutFixture() {
        root = &scene->createObject("Canvas");
        canvas = &root->addComponent<Canvas>();
        root->addComponent<RectTransform>();
    }
    RectTransform& widget(std::string name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                          Vec2 pivot, Vec2 position, Vec2 size) {
        auto& rt = scene->createObject(std::move(name), parent).addComponent<RectTransform>();
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        rt.pivot = pivot;
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        return rt;
    }
    GameObject* root;
    Canvas* canvas;
};

TEST(RectTransform, PlacesAnchoredAndStretchedChildren) {
    LayoutFixture f;
    // Coin counter pinned to the upper-right corner, 10 px in.
    auto& coins = f.widget("Coins", f.root, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 50});
    // A panel filling the canvas with a 10 px margin.
    auto& panel = f.widget("Panel", f.root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    // A bar across the lower half of the panel, centred pivot moved 5 px up.
    auto& bar =
        f.widget("Bar", &panel.gameObject(), {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 5}, {0, 0});
    // A plain object between a widget and its parent passes the parent's rectangle through.
    auto& group = f.scene->createObject("Group", &panel.gameObject());
    auto& icon = f.widget("Icon", &group, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {32, 32});

    EXPECT_EQ(f.root->getComponent<RectTransform>()->worldRect(kReference),
              (Rect{0, 0, 1280, 720}));
    EXPECT_EQ(coins.worldRect(kReference), (Rect{1070, 660, 200, 50}));
    EXPECT_EQ(panel.worldRect(kReference), (Rect{10, 10, 1260, 700}));
    EXPECT_EQ(bar.worldRect(kReference), (Rect{10, 15, 1260, 350}));
    EXPECT_EQ(icon.worldRect(kReference), (Rect{640, 360, 32, 32}));
    EXPECT_EQ(icon.canvas(), f.canvas);
}

TEST(RectTransform, ScreenSpaceScalesReferencePixels) {
    LayoutFixture f;
    auto& coins = f.widget("Coins", f.root, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 50});
    EXPECT_EQ(coins.worldRect({2560, 1440}), (Rect{2140, 1320, 400, 100}));
    // A wider screen of the same height: by height keeps scale 1, by width scales by 1.5,
    // halfway blends in log space.
    struct Case {
        float match, scale;
    };
    for (const Case c : {Case{1, 1}, Case{0, 1.5f}, Case{0.5f, std::sqrt(1.5f)}}) {
        f.canvas->matchWidthOrHeight = c.match;
        EXPECT_FLOAT_EQ(f.canvas->scaleFactor({1920, 720}), c.scale) << c.match;
    }
}

TEST(RectTransform, WorldSpaceCanvasIsCentredOnItsObjectInCanvasPixels) {
    test::SceneFixture f;
    auto& root = f.scene->createObject("HealthBarCanvas");
    auto& canvas = root.addComponent<Canvas>();
    canvas.renderMode = RenderMode::WorldSpace;
    canvas.referenceSize = {200, 40};
    auto& fill = f.scene->createObject("Fill", &root).addComponent<RectTransform>();
    fill.anchorMin = {0, 0};
    fill.anchorMax = {1, 1};
    fill.sizeDelta = {-4, -4};
    EXPECT_EQ(fill.worldRect({2560, 1440}), (Rect{-98, -18, 196, 36}));  // screen size ignored
}

TEST(RectTransform, WithoutCanvasTheScreenIsTheParent) {
    test::SceneFixture f;
    auto& rt = f.scene->createObject("Loose").addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {5, 6};
    EXPECT_EQ(rt.worldRect({800, 600}), (Rect{5, 6, 100, 100}));
    EXPECT_EQ(rt.canvas(), nullptr);
}

/// Writes a value into one field by name, as tools do.
struct Setter : FieldVisitor {
    std::string name;
    float number = 0;
    std::string text;
    std::vector<float> list;
    void field(std::string_view n, float& v) override {
        if (n == name) v = number;
    }
    void field(std::string_view n, std::string& v) override {
        if (n == name) v = text;
    }
    void field(std::string_view n, std::vector<float>& v) override {
        if (n == name) v = list;
    }
};

TEST(Image, FillAmountStaysWithinZeroAndOneFromCodeAndTools) {
    test::SceneFixture f;
    auto& image = f.scene->createObject("HealthFill").addComponent<Image>();
    image.setFillAmount(1.5f);
    EXPECT_EQ(image.fillAmount(), 1);
    image.setFillAmount(-0.2f);
    EXPECT_EQ(image.fillAmount(), 0);
    Setter set;
    set.name = "fillAmount";
    set.number = 3;
    image.reflect(set);
    EXPECT_EQ(image.fillAmount(), 1);

    set = {};
    set.name = "fillMethod";
    set.text = "Radial";
    image.reflect(set);
    EXPECT_EQ(image.fillMethod, FillMethod::Radial);
    set.text = "Spiral";  // not a fill method: ignored
    image.reflect(set);
    EXPECT_EQ(image.fillMethod, FillMethod::Radial);

    set = {};
    set.name = "color";
    set.list = {1, 0, 0, 0.5f};
    image.reflect(set);
    EXPECT_EQ(image.color, (Color{1, 0, 0, 0.5f}));
    set.list = {0, 1};  // wrong length: ignored
    image.reflect(set);
    EXPECT_EQ(image.color, (Color{1, 0, 0, 0.5f}));
}

}  // namespace
}  // namespace laga
