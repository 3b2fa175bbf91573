#pragma once

#include <deque>
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace laga {

/// The room's kill feed: one line per knock-down ("Budi menjatuhkan Sari"), each shown for
/// `lineSeconds`, the newest at the bottom.
class KillFeed : public Component {
    LAGA_COMPONENT(KillFeed)
public:
    Ref<Text> feedText;     ///< shows the lines
    float lineSeconds = 6;  ///< how long a line stays
    int maxLines = 5;       ///< lines shown at once
    int total = 0;          ///< knock-downs seen since the scene started

    /// A knock-down of `victim` by `attacker` (empty when no hit collider named one).
    void knockedDown(const std::string& attacker, const std::string& victim);
    void update() override;
    void reflect(FieldVisitor& v) override;

    /// The lines shown now, oldest first.
    [[nodiscard]] std::string lines() const;

private:
    struct Line {
        std::string text;
        float until;
    };
    std::deque<Line> lines_;
};

}  // namespace laga
