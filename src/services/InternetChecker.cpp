/*
 * Runs an endless loop that decides whether the network can be reached and mirrors the result to
 * the panel. The app's reachability is asked first, and only if it passes is a HEAD request sent
 * and awaited. The pause follows each round, so probes within the loop do not overlap.
 */
#include "services/InternetChecker.h"

#include <memory>
#include <optional>

#include "platform/app/AppControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/http/HttpPump.h"

namespace laga {

void InternetChecker::start() {
    if (noInternetUI) noInternetUI->setActive(false);
    startSequence(CheckInternetRoutine());
}

Sequence InternetChecker::CheckInternetRoutine() {
    for (;;) {
        AppControl* app = scene().service<AppControl>();
        HttpClient* http = scene().service<HttpClient>();
        if (!app || !http) {
            co_await seconds(durasi_refresh);
            continue;
        }
        ++probes_;
        if (app->reachability() == NetworkReachability::NotReachable) {
            isConnected = false;
        } else {
            HttpPump::ensure(scene());
            // Shared by the loop and the callback, so the answer has a place to land whichever
            // lives longer; empty means no answer yet.
            auto outcome = std::make_shared<std::optional<HttpOutcome>>();
            http->send(HttpRequest{.method = "HEAD", .url = probeUrl}, refAs<InternetChecker>(),
                       [outcome](const HttpResponse& r) { *outcome = r.outcome; });
            while (!*outcome) co_await seconds(0);  // looked at once a frame
            isConnected = **outcome != HttpOutcome::ConnectionError &&
                          **outcome != HttpOutcome::ProtocolError;
        }
        if (noInternetUI) noInternetUI->setActive(!isConnected);
        co_await seconds(durasi_refresh);
    }
}

void InternetChecker::reflect(FieldVisitor& v) {
    v.ref("noInternetUI", noInternetUI);
    v.field("durasi_refresh", durasi_refresh);
    v.field("isConnected", isConnected);
    v.field("probeUrl", probeUrl);
}

}  // namespace laga
