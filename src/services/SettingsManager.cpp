/*
 * Steps two quality settings through lists, one step per button press, and hands the chosen level
 * to the render settings. A delayed Load binds the buttons and shows the starting labels; from
 * then on each press advances an index, applies the level found there and refreshes the label.
 * Levels and names are parallel lists, and the level list alone decides where the index wraps.
 */
#include "services/SettingsManager.h"

#include "platform/core/Scene.h"
#include "platform/render/RenderSettings.h"

namespace laga {

namespace {

/// (index + 1) mod count, kept non-negative for a negative start.
int32_t nextStep(int32_t index, std::size_t count) {
    // The second remainder is needed because % keeps the sign of a negative left side: index -3
    // with 3 steps gives -2, then 1. A count of 0 would divide by zero, so callers leave early on
    // an empty list.
    const auto n = static_cast<int32_t>(count);
    return ((index + 1) % n + n) % n;
}

/// The name at `index`, or the empty text when there is none.
std::string nameAt(const std::vector<std::string>& names, int32_t index) {
    // A name list shorter than the level list gives a blank label rather than a read past its end.
    if (index < 0 || index >= static_cast<int32_t>(names.size())) return {};
    return names[static_cast<std::size_t>(index)];
}

}  // namespace

void SettingsManager::start() {
    invoke("Load", kLoadDelay);
}

void SettingsManager::Load() {
    if (textureQualityButton)
        textureQualityButton->onClick.addMethodCall(*this, "ChangeTextureQuality");
    if (graphicsQualityButton)
        graphicsQualityButton->onClick.addMethodCall(*this, "ChangeGraphicsQuality");
    showTextureLabel();
    showGraphicsLabel();
}

void SettingsManager::ChangeTextureQuality() {
    if (textureQualityLevels.empty()) return;
    textureQualityIndex = nextStep(textureQualityIndex, textureQualityLevels.size());
    if (auto* render = scene().service<RenderSettings>())
        render->setGlobalTextureMipmapLimit(
            textureQualityLevels[static_cast<std::size_t>(textureQualityIndex)]);
    showTextureLabel();
}

void SettingsManager::ChangeGraphicsQuality() {
    if (graphicsQualityLevels.empty()) return;
    // From the default index 4 with three levels, the first press gives 5 % 3 = 2, which is level
    // 3, "Medium".
    graphicsQualityIndex = nextStep(graphicsQualityIndex, graphicsQualityLevels.size());
    if (auto* render = scene().service<RenderSettings>())
        render->setQualityLevel(
            graphicsQualityLevels[static_cast<std::size_t>(graphicsQualityIndex)],
            /*applyExpensiveChanges=*/true);
    showGraphicsLabel();
}

void SettingsManager::showTextureLabel() {
    if (textureQualityText)
        textureQualityText->text = nameAt(textureQualityNames, textureQualityIndex);
}

void SettingsManager::showGraphicsLabel() {
    if (graphicsQualityText)
        graphicsQualityText->text = nameAt(graphicsQualityNames, graphicsQualityIndex);
}

void SettingsManager::reflect(FieldVisitor& v) {
    v.ref("textureQualityButton", textureQualityButton);
    v.ref("graphicsQualityButton", graphicsQualityButton);
    v.ref("textureQualityText", textureQualityText);
    v.ref("graphicsQualityText", graphicsQualityText);
    v.field("textureQualityLevels", textureQualityLevels);
    v.field("textureQualityNames", textureQualityNames);
    v.field("textureQualityIndex", textureQualityIndex);
    v.field("graphicsQualityLevels", graphicsQualityLevels);
    v.field("graphicsQualityNames", graphicsQualityNames);
    v.field("graphicsQualityIndex", graphicsQualityIndex);
}

// The method names used by start and Load must match these entries.
const MethodTable& SettingsManager::methods() const {
    static const MethodTable table =
        MethodTable()
            .add("Load", &SettingsManager::Load)
            .add("ChangeTextureQuality", &SettingsManager::ChangeTextureQuality)
            .add("ChangeGraphicsQuality", &SettingsManager::ChangeGraphicsQuality);
    return table;
}

}  // namespace laga
