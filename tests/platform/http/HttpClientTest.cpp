/*
 * Runs the HTTP client against local servers and checks what it reports for answers, errors,
 * oversized bodies, redirects and dead connections. A request is sent with a completion that runs
 * only inside poll, so the fetch helper sends and then polls until the response arrives, turning
 * the exchange into a blocking call. The fixture gives a test its own running server and a client
 * with short limits. The tests about delivery, holding and destruction poll by hand or not at all,
 * and watch the server's hit count and their own counters.
 */
#include "platform/http/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "support/HttpTestServer.h"

namespace laga {
namespace {

using namespace std::chrono_literals;

// Short times let the unanswered case fail in under a second. The body cap of 1 MiB lies well
// below the 5 MiB routes, and three redirects are enough for the single hop of /to-ok but not for
// /loop.
constexpr HttpLimits kQuick{
    .connectSeconds = 0.5f, .totalSeconds = 0.6f, .maxBodyBytes = 1024 * 1024, .maxRedirects = 3};

/// Sends one request and polls (as the game loop does) until it is delivered.
HttpResponse fetch(HttpClient& http, HttpRequest request) {
    std::optional<HttpResponse> got;
    // An empty recipient means there is no owner to watch, so the completion is delivered
    // regardless.
    http.send(std::move(request), Recipient{}, [&](const HttpResponse& r) { got = r; });
    // Bounds the wait: a lost completion becomes a failed expectation and a default response after
    // 10 s, not a hang.
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!got && std::chrono::steady_clock::now() < until) {
        http.poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(got) << "no completion for " << request.url;
    return got.value_or(HttpResponse{});
}

struct HttpClientTest : ::testing::Test {
    void SetUp() override {
        // The routes are registered before the server starts, so a request cannot arrive while
        // some are still absent.
        auto& s = server.server;
        s.Get("/ok", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("ETag", "\"v1\"");
            res.set_content("hello " + req.get_header_value("X-Who"), "text/plain");
        });
        s.Get("/missing",
              [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        s.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        s.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5 * 1024 * 1024, 'x'), "text/plain");
        });
        s.Get("/huge-chunked", [](const httplib::Request&, httplib::Response& res) {
            // No length announced: the cap has to stop the body as it streams in.
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                // 80 blocks of 64 KiB make 5 MiB. A failed write means the client has hung up, and
                // returning false ends the stream.
                const std::string block(64 * 1024, 'y');
                for (int i = 0; i < 80; ++i)
                    if (!sink.write(block.data(), block.size())) return false;
                sink.done();
                return true;
            });
        });
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        s.Get("/to-ok",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
        s.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // The server library has already decoded the parameter, so the body is the value as
            // the server understood it.
            res.set_content(req.get_param_value("v"), "text/plain");
        });
        s.Get("/loop",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        server.start();
    }
    test::HttpTestServer server;
    // Declared after the server and therefore destroyed before it, so the client shuts down while
    // its peer still exists.
    HttpClient http{kQuick};
};

TEST_F(HttpClientTest, OutcomesAreClassifiedFromWhatTheServerDid) {
    test::SilentServer silent;
    // Speaks TLS to the port of the plain server. The handshake fails before any HTTP answer,
    // which is why a status of 0 is expected.
    const std::string tlsToPlain = "https://127.0.0.1:" + std::to_string(server.port()) + "/ok";
    struct Case {
        const char* what;
        std::string method;
        std::string url;
        HttpOutcome outcome;
        long status;
    };
    // The status is kept even when the outcome is a failure: 200 for a body over the cap, 302 for
    // a redirect not followed to its end. It is 0 where no HTTP answer came, and that includes
    // addresses with a scheme other than http or https.
    const Case cases[] = {
        {"an answer", "GET", server.url("/ok"), HttpOutcome::Success, 200},
        {"a HEAD answer", "HEAD", server.url("/ok"), HttpOutcome::Success, 200},
        {"a redirect within http", "GET", server.url("/to-ok"), HttpOutcome::Success, 200},
        {"404", "HEAD", server.url("/missing"), HttpOutcome::ProtocolError, 404},
        {"500", "GET", server.url("/broken"), HttpOutcome::ProtocolError, 500},
        {"a 5 MB body", "GET", server.url("/huge"), HttpOutcome::DataProcessingError, 200},
        {"a 5 MB streamed body", "GET", server.url("/huge-chunked"),
         HttpOutcome::DataProcessingError, 200},
        {"a redirect to file:", "GET", server.url("/to-file"), HttpOutcome::DataProcessingError,
         302},
        {"endless redirects", "GET", server.url("/loop"), HttpOutcome::DataProcessingError, 302},
        {"TLS to a plain server", "GET", tlsToPlain, HttpOutcome::ConnectionError, 0},
        {"nobody listening", "GET", "http://127.0.0.1:" + std::to_string(test::closedPort()) + "/",
         HttpOutcome::ConnectionError, 0},
        {"accepted, never answered", "GET", silent.url("/"), HttpOutcome::ConnectionError, 0},
        {"a file: address", "GET", "file:///etc/passwd", HttpOutcome::ConnectionError, 0},
        {"an ftp: address", "GET", "ftp://127.0.0.1/", HttpOutcome::ConnectionError, 0},
    };
    for (const Case& c : cases) {
        const HttpResponse r = fetch(http, HttpRequest{.method = c.method, .url = c.url});
        EXPECT_EQ(r.outcome, c.outcome) << c.what << ": " << r.error;
        EXPECT_EQ(r.status, c.status) << c.what;
        // Holds in both directions: a success has no error text, and a failure must have some.
        EXPECT_EQ(r.outcome == HttpOutcome::Success, r.error.empty()) << c.what << ": " << r.error;
    }
    EXPECT_EQ(http.pending(), 0u);
}

TEST_F(HttpClientTest, AnswersCarryBodyAndHeadersAndRequestsCarryTheirs) {
    const HttpResponse r =
        fetch(http, HttpRequest{.url = server.url("/ok"), .headers = {{"X-Who", "kampung"}}});
    EXPECT_EQ(r.body, "hello kampung");
    // The server sent the name as "ETag", so the lookup has to ignore case.
    EXPECT_EQ(r.header("ETAG"), "\"v1\"");
    // The same route gives a body to GET; a HEAD request must come back without one.
    const HttpResponse head = fetch(http, HttpRequest{.method = "HEAD", .url = server.url("/ok")});
    EXPECT_TRUE(head.body.empty());
}

TEST_F(HttpClientTest, APercentEncodedValueReachesTheServerAsItWas) {
    // The first value needs no encoding, the second is full of characters that would split or cut
    // the query, and the third holds multi-byte UTF-8.
    for (const std::string value : {std::string("Budi-1_2.3~"), std::string("a b&v=x#y?z/%+"),
                                    std::string("J\xc3\xa9r\xc3\xb4me")}) {
        const std::string sent = percentEncode(value);
        // Only unreserved characters and the percent sign may appear. A space sent as a plus sign
        // would fail here, even though many servers decode it.
        EXPECT_EQ(sent.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                         "0123456789-_.~%"),
                  std::string::npos)
            << sent;
        EXPECT_EQ(fetch(http, {.url = server.url("/echo?v=" + sent)}).body, value) << sent;
    }
}

TEST_F(HttpClientTest, NothingIsDeliveredOutsidePollNorToARecipientThatHasGone) {
    auto owner = std::make_shared<int>(0);
    int toGone = 0, toLive = 0;
    http.send({.url = server.url("/ok")}, std::weak_ptr<const void>(owner),
              [&](const HttpResponse&) { ++toGone; });
    http.send({.url = server.url("/ok")}, Recipient{}, [&](const HttpResponse&) { ++toLive; });
    while (server.hits < 2) std::this_thread::sleep_for(1ms);
    // The hit count shows only that the requests arrived; this pause gives the answers time to get
    // back to the client.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(toLive, 0) << "a completion ran on the worker thread";
    // The owner goes after its request was sent but before any poll, so the recipient has to be
    // checked at delivery and not just when sending.
    owner.reset();
    // Polling until nothing is pending gives the dropped completion its chance to run too;
    // otherwise a count of 0 would prove little.
    while (http.pending() > 0) {
        http.poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(toGone, 0);
    EXPECT_EQ(toLive, 1);
}

TEST_F(HttpClientTest, HeldRequestsGoOutOnlyOnReleaseAndAHeldClientStopsAtOnce) {
    http.hold();
    int delivered = 0;
    http.send({.url = server.url("/ok")}, Recipient{}, [&](const HttpResponse&) { ++delivered; });
    // Long enough for a request that was not held back to reach a local server.
    std::this_thread::sleep_for(50ms);
    http.poll();
    EXPECT_EQ(server.hits, 0) << "a held request reached the server";
    EXPECT_EQ(delivered, 0);
    http.release();
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (delivered == 0 && std::chrono::steady_clock::now() < until) {
        http.poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(delivered, 1);
    // After one release, later requests go out without another.
    EXPECT_EQ(fetch(http, {.url = server.url("/ok")}).outcome, HttpOutcome::Success);

    auto held = std::make_unique<HttpClient>();
    held->hold();
    held->send({.url = server.url("/ok")}, Recipient{}, [](const HttpResponse&) {});
    held.reset();  // never released: nothing is sent and nothing waits
    // The released request and the fetch make two hits; the held client added none.
    EXPECT_EQ(server.hits, 2);
}

TEST_F(HttpClientTest, AClientDestroyedWithRequestsUnderWayStopsAtOnce) {
    test::SilentServer silent;
    // With the 0.6 s limit of the other tests, a destructor that waited for its requests would
    // hardly show; with 30 s it would.
    auto slow = std::make_unique<HttpClient>(HttpLimits{.totalSeconds = 30});
    int delivered = 0;
    for (int i = 0; i < 3; ++i)
        slow->send({.url = silent.url("/")}, Recipient{},
                   [&](const HttpResponse&) { ++delivered; });
    std::this_thread::sleep_for(20ms);
    slow.reset();  // must not wait out the 30 s limit
    // Abandoned requests are dropped without running their completions.
    EXPECT_EQ(delivered, 0);
}

}  // namespace
}  // namespace laga
