// The menu's version label and notices from the remote configuration, fetched from the
// game's own service routes on a real local server.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

#include "server/services/ServiceRoutes.h"
#include "services/Control_Version.h"
#include "support/HttpTestServer.h"
#include "support/ServicesWorld.h"

namespace laga {
namespace {

using test::ServicesWorld;

// Publishes configuration files from a temporary folder through the real service routes and checks
// how the menu's panels, the stored profile and the log react. Served is the server, world
// connects a ServicesWorld to it, and open loads the panels, sets the installed version and waits
// for the fetch. The service asks for "config" under the base address it was given, which lets
// some tests send it to a slow or faulty route. The configuration service belongs to the world and
// outlives scene loads, so opening the panels twice in one world exercises its cached values.
constexpr const char* kUpdate = "ServicesCanvas/Update_Popup";
constexpr const char* kInfo = "ServicesCanvas/Informasi_Popup";

/// The service routes on a real server; `routes` adds more before it starts.
struct Served {
    // Extra routes are added before the server starts. The default argument is an empty
    // std::function, which is why it is tested before the call.
    explicit Served(const std::function<void(httplib::Server&)>& routes = {}) {
        server::mountServiceRoutes(server.server, dir.path);
        if (routes) routes(server.server);
        server.start();
    }
    // Tests rewrite files in here while the server is running; it is declared first so that it
    // outlives the server.
    test::TempDir dir;
    test::HttpTestServer server;
};

/// A world on `served`, with the watchdog kept quiet (no network reachable).
std::unique_ptr<ServicesWorld> world(const Served& served) {
    auto w = std::make_unique<ServicesWorld>(served.server.url());
    // Keeps the watchdog from sending probes, so the requests settle waits for are those of the
    // configuration.
    w->game->setReachability(NetworkReachability::NotReachable);
    return w;
}

/// Loads the panels with `versi_game` and the update notice open or closed, and lets the fetch
/// come in.
void open(ServicesWorld& w, float versi, bool updateOpen = false) {
    // Loading builds the components anew, so the version and the notice state have to be set after
    // it and before settle runs the first frame.
    w.load("Panels");
    w.scene().findInstance<Control_Version>()->versi_game = versi;
    w.object(kUpdate)->setActive(updateOpen);
    EXPECT_TRUE(w.settle());
}

TEST(RemoteConfig, TheVersionCheckDecidesTheUpdateNotice) {
    struct Case {
        const char* what;
        const char* config;
        float versi;
        bool openBefore;
        bool openAfter;
        bool announced;
    };
    // Only a strictly newer version matters. An equal, older or missing one closes a notice that
    // was open; a newer one with update_popup false leaves the notice as it was; a newer one with
    // update_popup true opens it.
    const Case cases[] = {
        {"equal version", R"({"game_version": 1.25, "update_popup": true})", 1.25f, true, false,
         false},
        {"missing version", R"({"update_popup": true})", 1, true, false, false},
        {"older version", R"({"game_version": 0.5, "update_popup": true})", 1, true, false, false},
        {"newer, may not announce (open)", R"({"game_version": 2, "update_popup": false})", 1, true,
         true, false},
        {"newer, may not announce (closed)", R"({"game_version": 2, "update_popup": false})", 1,
         false, false, false},
        {"newer, announced",
         R"({"game_version": 1.25, "update_popup": true, "version_description": "Jurus baru!"})", 1,
         false, true, true},
    };
    for (const Case& c : cases) {
        Served served;
        served.dir.write("config.json", c.config);
        auto w = world(served);
        open(*w, c.versi, c.openBefore);
        EXPECT_EQ(w->active(kUpdate), c.openAfter) << c.what;
        EXPECT_EQ(w->recorder->contains("Update tersedia! Versi terbaru: 1.25"), c.announced)
            << c.what;
        if (c.announced) {
            EXPECT_EQ(w->text(std::string(kUpdate) + "/Body"), "Jurus baru!");
        } else {
            // The message checked above names 1.25, so it could not catch an announcement of
            // version 2; the empty log does.
            EXPECT_TRUE(w->recorder->lines.empty()) << c.what << " logged something";
        }
    }
}

TEST(RemoteConfig, TheVersionLabelDropsTrailingZeros) {
    Served served;
    // A valid configuration without any values: the label comes from the component's own
    // versi_game, not from the server.
    served.dir.write("config.json", "{}");
    for (auto [versi, shown] : {std::pair{2.0f, "Versi 2"},
                                {1.25f, "Versi 1.25"},
                                {1.0f, "Versi 1"},
                                {0.1f, "Versi 0.1"}}) {
        auto w = world(served);
        open(*w, versi);
        EXPECT_EQ(w->text("ServicesCanvas/VersiText"), shown);
    }
}

TEST(RemoteConfig, AdvertSettingsReachTheProfileAsTrueOrFalse) {
    struct Case {
        const char* config;
        const char* stored;
    };
    // The third case has no tampilkan_ads at all, and "False" is stored rather than the old value
    // being kept.
    const Case cases[] = {
        {R"({"tampilkan_ads": true, "app_id": "app-1", "inter_id": "unit-1"})", "True"},
        {R"({"tampilkan_ads": false, "app_id": "app-1", "inter_id": "unit-1"})", "False"},
        {R"({"app_id": "app-1", "inter_id": "unit-1"})", "False"},
    };
    for (const Case& c : cases) {
        Served served;
        served.dir.write("config.json", c.config);
        auto w = world(served);
        // An unrelated earlier value shows that the fetch overwrites the entry in each case.
        w->store.setString("tampilkan_ads", "something else");
        open(*w, 1);
        EXPECT_EQ(w->store.getString("tampilkan_ads"), c.stored) << c.config;
        EXPECT_EQ(w->store.getString("app_id"), "app-1");
        EXPECT_EQ(w->store.getString("inter_id"), "unit-1");
        // getString reads the current value, savedValue the copy that was written out; both have
        // to agree without a separate save by the test.
        EXPECT_EQ(w->store.savedValue("tampilkan_ads"), StoreValue(std::string(c.stored)))
            << "saved at once";
    }
}

TEST(RemoteConfig, TheInformationNoticeClosesWithoutALinkAndFollowsOne) {
    Served served;
    served.dir.write("config.json",
                     R"({"informasi_popup": true, "informasi_description": "Turnamen Sabtu"})");
    auto w = world(served);
    open(*w, 1);
    ASSERT_TRUE(w->active(kInfo));
    EXPECT_EQ(w->text(std::string(kInfo) + "/Body"), "Turnamen Sabtu");
    EXPECT_TRUE(w->click(std::string(kInfo) + "/OK"));
    EXPECT_FALSE(w->active(kInfo));

    // The line breaks inside the raw string fall between JSON tokens, where they count as plain
    // whitespace.
    served.dir.write("config.json", R"({"informasi_popup": true, "informasi_link":
        "https://laga-kampung.example/turnamen", "link_game": "https://laga-kampung.example/unduh",
        "game_version": 3, "update_popup": true})");
    // A second world starts with its own configuration service and a new list of requested links,
    // so nothing from the first notice carries over.
    auto w2 = world(served);
    open(*w2, 1);
    EXPECT_TRUE(w2->click(std::string(kInfo) + "/OK"));
    EXPECT_TRUE(w2->active(kInfo)) << "a notice with a link stays open";
    EXPECT_TRUE(w2->click(std::string(kUpdate) + "/Perbarui"));
    EXPECT_TRUE(w2->active(kUpdate));
    // The order is that of the clicks: first the information link, then the game's download link.
    EXPECT_EQ(w2->game->linksRequested(),
              (std::vector<std::string>{"https://laga-kampung.example/turnamen",
                                        "https://laga-kampung.example/unduh"}));
}

TEST(RemoteConfig, AnUnchangedConfigurationIsConfirmedWithA304AndItsCachedValues) {
    Served served;
    served.dir.write("config.json", R"({"game_version": 2, "update_popup": true,
        "version_description": "Baru", "tampilkan_ads": true})");
    auto w = world(served);
    open(*w, 1);
    ASSERT_TRUE(w->active(kUpdate));
    // The menu comes back (a new creation): the same service asks again with the tag.
    w->store.setString("tampilkan_ads", "False");
    // It has to be the same world, because its service holds the tag and the values from the first
    // answer. The notice is closed again here, so seeing it open shows that the 304 ran the whole
    // update.
    open(*w, 1);
    EXPECT_EQ(served.server.notModified, 1);
    EXPECT_TRUE(w->active(kUpdate)) << "completed with the cached values";
    EXPECT_EQ(w->text(std::string(kUpdate) + "/Body"), "Baru");
    EXPECT_EQ(w->store.getString("tampilkan_ads"), "True");
}

TEST(RemoteConfig, AComponentRemovedBeforeTheFetchCompletesIsNotCalled) {
    Served served([](httplib::Server& s) {
        s.Get("/slow/config", [](const httplib::Request&, httplib::Response& res) {
            // The delay leaves time to remove the component while its request is still under way.
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            res.set_content(R"({"game_version": 2, "update_popup": true, "tampilkan_ads": true})",
                            "application/json");
        });
    });
    ServicesWorld w(served.server.url("/slow"));
    w.game->setReachability(NetworkReachability::NotReachable);
    w.load("Panels");
    w.frame();
    w.frame();  // started, subscribed and asked
    // Stops the test if the answer has already come, since the removal below would then prove
    // nothing.
    ASSERT_EQ(w.http.pending(), 1u);
    // Only the component goes; the request belongs to the configuration service and runs to its
    // end.
    w.scene().destroy(*w.scene().findByName("ControlVersion"));
    EXPECT_TRUE(w.settle());
    EXPECT_FALSE(w.store.hasKey("tampilkan_ads"));
    EXPECT_FALSE(w.active(kUpdate));
    EXPECT_EQ(w.config->getFloat("game_version"), 2) << "the service itself took the answer";
    EXPECT_EQ(w.config->subscribers(), 0u) << "the subscription ended with the component";
}

TEST(RemoteConfig, TheServerPublishesTheFileAsItIsNowAndOnlyWhenItIsValid) {
    Served served;
    HttpClient http(test::kQuickLimits);
    const auto get = [&](const std::string& etag = "") {
        std::optional<HttpResponse> got;
        HttpRequest req{.url = served.server.url("/config")};
        if (!etag.empty()) req.headers.push_back({"If-None-Match", etag});
        // The callback writes to a local by reference, which is sound because the function doesn't
        // return before the callback has run from poll.
        http.send(req, Recipient{}, [&](const HttpResponse& r) { got = r; });
        // The loop has no limit of its own; it relies on the client's limits to end a request that
        // gets no answer.
        while (!got) {
            http.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return *got;
    };
    EXPECT_EQ(get().status, 404) << "nothing published yet";
    served.dir.write("config.json", R"({"game_version": 1})");
    const HttpResponse first = get();
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(get(first.header("etag")).status, 304);
    served.dir.write("config.json", R"({"game_version": 2})");
    // Sent with the old tag: the content has changed, so the server answers in full with a new tag
    // instead of a 304.
    const HttpResponse edited = get(first.header("etag"));
    EXPECT_EQ(edited.status, 200) << "an edit is published at once";
    EXPECT_NE(edited.header("etag"), first.header("etag"));
    // The object is never closed, so this is not valid JSON. The last good version is not served
    // in its place.
    served.dir.write("config.json", R"({"game_version": 2,)");
    EXPECT_EQ(get(edited.header("etag")).status, 500) << "a broken file is not served";
}

/// Faults on the wire: the good configuration first, then one fault. None completes the fetch;
/// the profile, the notices and the service's values stay as the good fetch left them.
TEST(RemoteConfig, FaultsLeaveTheLastGoodStateAndLogOneLine) {
    test::SilentServer silent;
    // Atomic because the test thread changes it while the server's own threads read it in the
    // handler.
    std::atomic<int> mode{0};
    std::string tlsToPlain;  // set once the port is known, before any request
    const std::string nobody = "http://127.0.0.1:" + std::to_string(test::closedPort()) + "/";
    const auto switching = [&](const httplib::Request&, httplib::Response& res) {
        switch (mode.load()) {
            case 0:
                // The good case: the client follows the redirect to the real configuration route.
                res.set_redirect("/config");
                break;
            case 1:
                // 5 * 1024 * 1024 = 5242880 bytes of spaces, meant to hit the client's size limit
                // before any parsing.
                res.set_content(std::string(5 * 1024 * 1024, ' '), "application/json");
                break;
            case 2:
                res.set_content("{\"game_version\": 3,", "application/json");
                break;
            case 3:
                res.set_content(R"({"game_version": "tiga"})", "application/json");
                break;
            case 4:
                res.set_content(R"({"update_popup": "true"})", "application/json");
                break;
            case 5:
                // Valid JSON, but an array at the top level where an object is needed.
                res.set_content("[3]", "application/json");
                break;
            case 6:
                res.set_redirect("file:///etc/passwd");
                break;
            case 7:
                res.set_redirect(tlsToPlain);
                break;
            case 8:
                res.status = 500;
                break;
            case 9:
                // The redirect is followed to a server that never replies, so this fetch ends only
                // when the client's time runs out.
                res.set_redirect(silent.url("/config"));
                break;
            case 10:
                res.set_redirect(nobody);
                break;
        }
    };
    Served served([&](httplib::Server& s) { s.Get("/switch/config", switching); });
    // The port speaks plain HTTP, so a TLS handshake with it fails. The handler captured the
    // string by reference and sees this value.
    tlsToPlain = "https://127.0.0.1:" + std::to_string(served.server.port()) + "/config";
    served.dir.write("config.json", R"({"game_version": 2, "update_popup": true,
        "version_description": "Baru", "tampilkan_ads": true, "inter_id": "unit-1"})");
    // Indexed by mode, so the order must match the switch above; entry 0 stays empty because mode
    // 0 is the good answer.
    const char* faults[] = {"",
                            "5 MB body",
                            "invalid JSON",
                            "wrong type (float)",
                            "wrong type (bool)",
                            "not an object",
                            "redirect to file:",
                            "TLS failure",
                            "500",
                            "never answers",
                            "nobody listening"};

    ServicesWorld w(served.server.url("/switch"));
    w.game->setReachability(NetworkReachability::NotReachable);
    open(w, 1);
    ASSERT_TRUE(w.active(kUpdate));
    ASSERT_EQ(w.store.getString("tampilkan_ads"), "True");
    for (int m = 1; m <= 10; ++m) {
        mode = m;
        // A successful fetch would replace this with "unit-1", so the marker surviving shows that
        // the profile was not written.
        w.store.setString("inter_id", "marker");
        // The recorder keeps its lines for the whole test, so each fault is judged by the
        // increase, not by the total.
        const int before = w.logged("remote configuration");
        // Written out instead of calling open, so that a hanging fetch is reported with the name
        // of its fault.
        w.load("Panels");
        w.scene().findInstance<Control_Version>()->versi_game = 1;
        EXPECT_TRUE(w.settle()) << faults[m] << " hung";
        EXPECT_FALSE(w.active(kUpdate)) << faults[m] << ": the fresh notice stays as built";
        EXPECT_EQ(w.text(std::string(kUpdate) + "/Body"), "") << faults[m];
        EXPECT_EQ(w.store.getString("inter_id"), "marker") << faults[m] << ": profile written";
        EXPECT_EQ(w.config->getFloat("game_version"), 2) << faults[m];
        // The service lives through the scene loads and must keep answering with the values of the
        // last good fetch.
        EXPECT_EQ(w.config->getString("version_description"), "Baru") << faults[m];
        EXPECT_EQ(w.logged("remote configuration"), before + 1) << faults[m] << ": one line";
        // The single line comes from the good fetch before the loop; no fault may announce an
        // update again.
        EXPECT_EQ(w.logged("Update tersedia"), 1) << faults[m];
    }
    // And it recovers once the server is mended.
    mode = 0;
    open(w, 1);
    EXPECT_TRUE(w.active(kUpdate));
    EXPECT_EQ(w.store.getString("inter_id"), "unit-1");
}

}  // namespace
}  // namespace laga
