// House adverts and the connectivity watchdog of the menu, against real local servers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/ads/InterstitialPanel.h"
#include "platform/ui/Picture.h"
#include "server/services/ServiceRoutes.h"
#include "services/AdMobInterstitial.h"
#include "services/InternetChecker.h"
#include "support/HttpTestServer.h"
#include "support/ServicesWorld.h"

namespace laga {
namespace {

using test::ServicesWorld;

// Runs the advert client and the connectivity watchdog inside a ServicesWorld against HTTP servers
// on this machine, then checks the scene, the log and the store. AdServer is the shared backend:
// the service routes over a temporary folder plus two probe routes. adWorld prepares the advert
// tests with no network reported, and Probe prepares the watchdog tests. Stored settings go in
// before the scene is loaded and the first probe address before the first frame; after that the
// tests move time on with frame, seconds, settle or runUntil.
struct AdServer {
    AdServer() {
        server::mountServiceRoutes(server.server, dir.path);
        // The wanted status is read from the path, so /probe/404 answers 404. The pattern needs at
        // least one digit, which gives std::stoi something to parse.
        server.server.Get("/probe/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
        });
        server.server.Get("/probe-to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        server.start();
    }
    // Declared before the server, so it is built first and destroyed last: the routes get a valid
    // path, and the folder object outlives the server that reads from it.
    test::TempDir dir;
    test::HttpTestServer server;
};

/// Panels over `ads`, the watchdog silenced, the profile holding `setting` (or nothing).
std::unique_ptr<ServicesWorld> adWorld(const AdServer& ads, std::optional<std::string> setting,
                                       std::string unit = std::string(server::kHouseAdUnit)) {
    auto w = std::make_unique<ServicesWorld>(ads.server.url());
    w->game->setReachability(NetworkReachability::NotReachable);
    // Without a setting the key stays absent, which is a different case from a stored empty
    // string.
    if (setting) w->store.setString("tampilkan_ads", *setting);
    w->store.setString("inter_id", unit);
    w->load("Panels");
    return w;
}

TEST(Adverts, OnlyAStoredTrueStartsTheAdvertClient) {
    AdServer ads;
    // The match is exact: lower-case "true", the empty string and a missing key all leave adverts
    // off, just as "False" does.
    for (std::optional<std::string> setting :
         {std::optional<std::string>("False"), std::optional<std::string>("true"),
          std::optional<std::string>(""), std::optional<std::string>()}) {
        auto w = adWorld(ads, setting);
        EXPECT_TRUE(w->settle());
        w->seconds(1);
        EXPECT_EQ(w->ads->loadsRequested(), 0) << setting.value_or("<missing>");
        EXPECT_EQ(w->logged("AdMob"), 0);
        EXPECT_EQ(w->logged("Interstitial"), 0);
    }
    // One server serves all four worlds, so this zero covers the whole loop.
    EXPECT_EQ(ads.server.hitsOn("/ads/interstitial"), 0);
}

TEST(Adverts, ALoadedAdvertIsShownOnceOverTheGameAndClosesAfterItsDelay) {
    AdServer ads;
    auto w = adWorld(ads, "True");
    ASSERT_TRUE(w->settle());
    EXPECT_TRUE(w->recorder->contains("AdMob initialized. id : laga-interstitial"));
    EXPECT_EQ(w->recorder->count("Interstitial ad loaded."), 1);

    GameObject* panel = w->scene().findByName("Interstitial");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(w->text("Interstitial/Title").empty());
    const Picture* picture = w->object("Interstitial/Picture")->getComponent<Picture>();
    ASSERT_TRUE(picture && picture->data);
    EXPECT_EQ(picture->data->width, 96);
    // Four bytes per pixel: 96 * 96 * 4 = 36864.
    EXPECT_EQ(picture->data->rgba.size(), 96u * 96u * 4u);

    EXPECT_FALSE(w->active("Interstitial/Close")) << "no close button at first";
    // Following the link leaves the panel open; the close button is still needed to end it.
    EXPECT_TRUE(w->click("Interstitial/Link"));
    ASSERT_EQ(w->game->linksRequested().size(), 1u);
    EXPECT_TRUE(w->game->linksRequested()[0].starts_with("https://"));
    w->seconds(2.1f);
    ASSERT_TRUE(w->active("Interstitial/Close"));
    EXPECT_TRUE(w->click("Interstitial/Close"));
    w->frame();
    EXPECT_EQ(w->scene().findByName("Interstitial"), nullptr);

    // Shown once: nothing is loaded again, and asking to show it again is refused.
    w->seconds(1);
    EXPECT_EQ(w->ads->loadsRequested(), 1);
    // The call goes straight to the component. Its only advert has been used, so it logs a line
    // instead of building a second panel.
    w->scene().findInstance<AdMobInterstitial>()->ShowInterstitialAd();
    EXPECT_EQ(w->recorder->count("Interstitial ad is not ready yet."), 1);
    EXPECT_EQ(w->scene().findByName("Interstitial"), nullptr);
}

TEST(Adverts, AFailedLoadLogsOneErrorAndIsNotRetried) {
    AdServer ads;
    auto w = adWorld(ads, "True", "");
    ASSERT_TRUE(w->settle());
    w->seconds(1);
    EXPECT_TRUE(w->recorder->contains("AdMob initialized. id : "));
    EXPECT_EQ(w->ads->loadsRequested(), 1) << "the load is tried with the empty unit";
    // Must stay an ASSERT: without a matching line find_if would return end(), and the dereference
    // below would be undefined.
    ASSERT_EQ(w->logged("Interstitial ad failed to load: "), 1);
    const LogLine& line = *std::find_if(
        w->recorder->lines.begin(), w->recorder->lines.end(),
        [](const LogLine& l) { return l.text.starts_with("Interstitial ad failed to load: "); });
    EXPECT_EQ(line.level, LogLevel::Error);
    EXPECT_NE(line.text.find("no advert for the unit"), std::string::npos) << line.text;
    EXPECT_EQ(w->scene().findByName("Interstitial"), nullptr);
}

TEST(Adverts, SetIdStoresTheBuildsApplicationId) {
    AdServer ads;
    auto w = adWorld(ads, std::nullopt);
    w->frame();
    w->scene().findInstance<AdMobInterstitial>()->setId();
    // This key is "appid". The remote configuration's value is kept under "app_id", so the two
    // entries do not overwrite each other.
    EXPECT_EQ(w->store.savedValue("appid"), StoreValue(std::string(AdMobInterstitial::kAppId)));
    EXPECT_TRUE(
        w->recorder->contains("App ID Disimpan: " + std::string(AdMobInterstitial::kAppId)));
}

// ---- the watchdog

struct Probe {
    // The world is declared after the server and so destroyed before it; requests still under way
    // end while their server exists.
    AdServer server;
    std::unique_ptr<ServicesWorld> world;
    // Not owned: it points into the loaded scene and is valid only until that scene is replaced.
    InternetChecker* checker = nullptr;

    // Tests that probe this fixture's own server pass an empty address and set checker->probeUrl
    // afterwards, because the port is known only once the server member exists. The configuration
    // address is under /nothing, where the fixture adds no route.
    explicit Probe(const std::string& probeUrl,
                   NetworkReachability reach = NetworkReachability::ReachableViaLocalArea) {
        world = std::make_unique<ServicesWorld>(server.server.url("/nothing"), probeUrl);
        world->game->setReachability(reach);
        world->load("Panels");
        checker = world->scene().findInstance<InternetChecker>();
    }
    bool panel() { return world->active("ServicesCanvas/NoInternet"); }
    /// Runs until the first probe has an outcome.
    bool firstResult() {
        // The pending count covers the configuration fetch as well as the probe, so this waits
        // until both are finished.
        return world->runUntil(
            [&] { return checker->probes() >= 1 && world->http.pending() == 0; });
    }
};

TEST(Watchdog, ThePanelShowsExactlyWhenTheLastProbeFailed) {
    const int closed = test::closedPort();
    struct Case {
        const char* what;
        std::string path;  // on the probe server; or a full address
        bool offline;
    };
    // An HTTP error status counts as offline even though a server replied, while an answer that
    // arrives but can't be processed counts as online.
    const Case cases[] = {
        {"200", "/probe/200", false},
        {"204", "/probe/204", false},
        {"404", "/probe/404", true},
        {"500", "/probe/500", true},
        {"an answer that can't be taken (data-processing error)", "/probe-to-file", false},
        {"no route to the site", "http://127.0.0.1:" + std::to_string(closed) + "/", true},
    };
    for (const Case& c : cases) {
        Probe p("");
        // Paths begin with a slash, so the "http" prefix is enough to tell a full address from a
        // path on the probe server.
        const std::string url = c.path.starts_with("http") ? c.path : p.server.server.url(c.path);
        p.checker->probeUrl = url;
        ASSERT_TRUE(p.firstResult()) << c.what;
        // The answer is in, but the watchdog may need one more frame to act on it.
        p.world->frame();
        EXPECT_EQ(p.panel(), c.offline) << c.what;
        EXPECT_EQ(p.checker->isConnected, !c.offline) << c.what;
    }
}

TEST(Watchdog, WithoutANetworkThePanelShowsAndNothingIsSent) {
    Probe p("", NetworkReachability::NotReachable);
    p.checker->probeUrl = p.server.server.url("/probe/200");
    EXPECT_FALSE(p.panel()) << "hidden before the first result";
    p.world->frame();
    p.world->frame();
    EXPECT_TRUE(p.panel());
    p.world->seconds(4);
    // With the 3 s pause, probes fall at about 0 s and 3 s, and the next would be at about 6 s, so
    // 4 s holds exactly two. The counter includes probes that end without sending a request.
    EXPECT_EQ(p.checker->probes(), 2);
    EXPECT_EQ(p.server.server.hitsOn("/probe/200"), 0);
}

TEST(Watchdog, ProbesFollowEachOtherAfterTheRefreshPause) {
    Probe p("");
    p.checker->probeUrl = p.server.server.url("/probe/200");
    // Each probe starts durasi_refresh (3 s) after the previous one's answer came.
    std::vector<double> starts, answers;
    int seen = 0;
    bool waiting = false;
    // The predicate doubles as a sampler: growth of the probe counter marks a start, and the first
    // look with nothing pending marks its answer. Stopping at the fourth start leaves the three
    // earlier answers that the loop below reads.
    ASSERT_TRUE(p.world->runUntil([&] {
        const double now = p.world->game->clock().time;
        if (p.checker->probes() > seen) {
            seen = p.checker->probes();
            starts.push_back(now);
            waiting = true;
        }
        if (waiting && p.world->http.pending() == 0) {
            answers.push_back(now);
            waiting = false;
        }
        return starts.size() == 4;
    }));
    EXPECT_LT(starts[0], 0.05) << "the first probe starts at once";
    // The answer is seen here a frame or a few after the watchdog saw it (the worker thread
    // and a loaded machine decide which), so only the pause itself is held tight.
    for (std::size_t i = 1; i < starts.size(); ++i) {
        // For example, an answer seen at 0.05 s and a start at 3.05 s differ by 3.0 s, inside the
        // allowed 2.75 to 3.25 s.
        EXPECT_GE(starts[i] - answers[i - 1], 3.0 - 0.25) << "probe " << i;
        EXPECT_LE(starts[i] - answers[i - 1], 3.0 + 0.25) << "probe " << i;
        // No tolerance is needed from start to start, since an answer can't come before its own
        // probe.
        EXPECT_GE(starts[i] - starts[i - 1], 3.0) << "probe " << i << " waits the whole pause";
    }
    EXPECT_FALSE(p.panel());
}

TEST(Watchdog, ThePanelKeepsItsStateWhileAProbeHangsAndFollowsTheOutcome) {
    // Declared before the probe world so that it is still there when the hanging request is
    // dropped.
    test::SilentServer silent;
    Probe p("");
    p.checker->probeUrl = p.server.server.url("/probe/200");
    ASSERT_TRUE(p.firstResult());
    p.world->frame();
    ASSERT_FALSE(p.panel());
    // The site stops answering: the panel stays hidden while the probe hangs, then shows.
    p.checker->probeUrl = silent.url("/");
    p.checker->durasi_refresh = 0.1f;
    const int before = p.checker->probes();
    // Waiting for the counter to pass its old value makes sure a new probe has begun before the
    // panel is checked.
    ASSERT_TRUE(p.world->runUntil([&] { return p.checker->probes() > before; }));
    p.world->frame();
    EXPECT_FALSE(p.panel()) << "a probe under way keeps the last state";
    // The server never answers, so the outcome that opens the panel is the client giving up.
    ASSERT_TRUE(p.world->runUntil([&] { return p.panel(); }));
    EXPECT_FALSE(p.checker->isConnected);
}

// ---- the whole menu with the shipped data folder

TEST(MenuServices, TheMenuShowsWhatTheServersFilePublishesAndNoticesWhenTheSiteGoes) {
    // The expectations below depend on the contents of this folder: changing the version or the
    // notices in config.json can break this test.
    const auto shipped = std::filesystem::path(LAGA_SOURCE_DIR) / "server" / "data";
    ASSERT_TRUE(std::filesystem::exists(shipped / "config.json"));
    // Held by pointer so that the server can be destroyed in the middle of the test.
    auto served = std::make_unique<test::HttpTestServer>();
    server::mountServiceRoutes(served->server, shipped);
    served->start();
    // The watchdog probes the same server that publishes the configuration, so stopping that one
    // server is enough to make it fail.
    ServicesWorld w(served->url(), served->url("/config"));
    w.store.setString("tampilkan_ads", "True");  // as a fetch in an earlier run left it
    w.store.setString("inter_id", std::string(server::kHouseAdUnit));
    w.load("Menu");
    w.scene().findInstance<InternetChecker>()->durasi_refresh = 0.5f;  // a shorter test
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(w.text("ServicesCanvas/VersiText"), "Versi 1");
    EXPECT_TRUE(w.active("ServicesCanvas/Update_Popup"));
    EXPECT_FALSE(w.text("ServicesCanvas/Update_Popup/Body").empty());
    EXPECT_TRUE(w.active("ServicesCanvas/Informasi_Popup"));
    EXPECT_NE(w.scene().findByName("Interstitial"), nullptr);
    EXPECT_FALSE(w.active("ServicesCanvas/NoInternet"));

    // The service's address stops answering: the panel is up within a probe.
    served.reset();
    const double stopped = w.game->clock().time;
    ASSERT_TRUE(w.runUntil([&] { return w.active("ServicesCanvas/NoInternet"); }));
    // The limit allows for a pause of up to 0.5 s before the next probe, plus the time the failed
    // connection takes.
    EXPECT_LT(w.game->clock().time - stopped, 1.5);
}

}  // namespace
}  // namespace laga
