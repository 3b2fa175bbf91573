#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace laga {

/// The settings screen's two cycling buttons: texture quality (the global texture mipmap
/// limit) and graphics quality (the engine's quality level). Nothing is stored; every load of
/// the scene starts again from the indices set on the object.
class SettingsManager : public Component {
    LAGA_COMPONENT(SettingsManager)
public:
    Ref<Button> textureQualityButton;   ///< steps the texture quality
    Ref<Button> graphicsQualityButton;  ///< steps the graphics quality
    Ref<Text> textureQualityText;       ///< shows the current texture step's name
    Ref<Text> graphicsQualityText;      ///< shows the current graphics step's name
    /// Mipmap levels skipped per step (0 full resolution, 1 half, 2 quarter, 3 eighth).
    std::vector<int32_t> textureQualityLevels{3, 2, 0};
    std::vector<std::string> textureQualityNames{"Low", "Medium", "High"};  ///< per step
    int32_t textureQualityIndex = 0;  ///< current texture step
    /// Engine quality level per step (see kQualityLevels).
    std::vector<int32_t> graphicsQualityLevels{2, 4, 3};
    std::vector<std::string> graphicsQualityNames{"Low", "High", "Medium"};  ///< per step
    /// Current graphics step. 4 lies outside the lists; scenes set a valid start.
    int32_t graphicsQualityIndex = 4;

    /// Seconds from creation until the buttons are bound.
    static constexpr float kLoadDelay = 1;

    /// Schedules `Load` after one second.
    void start() override;
    /// Binds the two Change operations to the buttons (beside their own handlers) and shows
    /// both labels. Applies nothing to the engine.
    void Load();
    /// Next texture step: sets the mipmap limit and shows its name.
    void ChangeTextureQuality();
    /// Next graphics step: sets the quality level (expensive changes at once) and shows its name.
    void ChangeGraphicsQuality();

    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;

private:
    void showTextureLabel();
    void showGraphicsLabel();
};

}  // namespace laga
