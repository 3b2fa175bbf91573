#pragma once
// Delivers the HTTP client's completions at one fixed point of the frame: in frame step 5,
// just before the per-frame steps (scene systems' `beforeUpdate`, see Scene.h). A component
// that sends requests makes sure its scene has the pump (`HttpPump::ensure`).

#include "platform/core/Scene.h"
#include "platform/http/HttpClient.h"

namespace laga {

class HttpPump : public SceneSystem {
public:
    static constexpr std::string_view kSystemName = "HttpPump";  ///< its rows in kSystemTable
    explicit HttpPump(Scene& scene) : scene_(scene) {}
    /// The scene's pump, made on first use.
    static HttpPump& ensure(Scene& scene) { return scene.system<HttpPump>(); }
    void beforeUpdate(float /*dt*/) override {
        if (auto* http = scene_.service<HttpClient>()) http->poll();
    }

private:
    Scene& scene_;
};

}  // namespace laga
