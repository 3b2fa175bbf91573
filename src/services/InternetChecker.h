#pragma once
// The connectivity watchdog: probes the network in a loop and shows the no-internet panel
// exactly while the last probe failed.

#include <string>

#include "platform/core/Component.h"

namespace laga {

class InternetChecker : public Component {
    LAGA_COMPONENT(InternetChecker)
public:
    /// The no-internet panel.
    Ref<GameObject> noInternetUI;
    /// Seconds between the end of one probe and the start of the next.
    float durasi_refresh = 3;
    /// Result of the last probe.
    bool isConnected = false;
    /// Where the HEAD request goes: the https root of a large public web site.
    std::string probeUrl = std::string(kDefaultProbeUrl);

    static constexpr std::string_view kDefaultProbeUrl = "https://www.wikipedia.org/";

    /// Hides the panel and starts `CheckInternetRoutine`.
    void start() override;
    /// The probe loop, for as long as the component exists. Needs the app's reachability and
    /// the HTTP client; without either it only waits.
    Sequence CheckInternetRoutine();
    /// Probes started so far.
    [[nodiscard]] int probes() const { return probes_; }

    void reflect(FieldVisitor& v) override;

private:
    int probes_ = 0;
};

}  // namespace laga
