#include "StopSignals.h"

#include <csignal>

#include "platform/app/AppControl.h"
#include "platform/core/Scene.h"

namespace laga::cli {

namespace {

volatile std::sig_atomic_t received = 0;

void onStopSignal(int signal) {
    if (received != 0) {
        // The second one: the run did not stop in time, so the signal does what it always does.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    received = signal;
}

class QuitOnStopSignal final : public FrameDriver {
public:
    explicit QuitOnStopSignal(std::unique_ptr<FrameDriver> inner) : inner_(std::move(inner)) {}
    void beforeFrame(Scene& scene, Input& input) override {
        if (received != 0) {
            if (auto* app = scene.service<AppControl>()) app->quit();
        }
        if (inner_) inner_->beforeFrame(scene, input);
    }

private:
    std::unique_ptr<FrameDriver> inner_;
};

}  // namespace

void catchStopSignals() {
#ifdef _WIN32
    // Windows knows Ctrl-C and Ctrl-Break (SIGBREAK, also sent when the console closes).
    for (int signal : {SIGINT, SIGBREAK, SIGTERM}) std::signal(signal, onStopSignal);
#else
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGHUP, SIGTERM}) sigaction(signal, &action, nullptr);
#endif
}

int stopSignal() {
    return received;
}

std::unique_ptr<FrameDriver> quitOnStopSignal(std::unique_ptr<FrameDriver> inner) {
    return std::make_unique<QuitOnStopSignal>(std::move(inner));
}

}  // namespace laga::cli
