#pragma once
// The HTTP client: requests run on a worker thread (libcurl, opened at the first request),
// their completions are handed back through a queue and delivered on the game thread by `poll`
// (see HttpPump.h for the point of the frame). Only http and https addresses are fetched, TLS
// certificates are verified, every request has a connect and a total time limit and a cap on the
// body size, and redirects are followed only to http(s) and only a few times.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

namespace laga {

/// How a request ended.
enum class HttpOutcome : uint8_t {
    Success,          ///< an answer with a status below 400
    ConnectionError,  ///< no answer: name lookup, connection, TLS, a time limit, a refused address
    ProtocolError,    ///< the server answered with a status of 400 or above
    DataProcessingError,  ///< an answer that could not be taken: body over the cap, bad redirect
};
std::string_view toString(HttpOutcome outcome);

/// `text` as one query value of an address: every byte but the unreserved ASCII letters,
/// digits and "-_.~" becomes %XX, whatever the program's locale.
std::string percentEncode(std::string_view text);

/// Limits of one request.
struct HttpLimits {
    float connectSeconds = 10;               ///< name lookup, TCP and TLS handshake
    float totalSeconds = 30;                 ///< the whole request, redirects included
    std::size_t maxBodyBytes = 1024 * 1024;  ///< larger answers fail as a data-processing error
    int maxRedirects = 3;                    ///< more fail as a data-processing error
};

struct HttpHeader {
    std::string name;  ///< lower case in responses
    std::string value;
};

struct HttpRequest {
    std::string method = "GET";  ///< "GET", "HEAD", "POST", ...
    std::string url;             ///< http:// or https:// only
    std::vector<HttpHeader> headers;
    std::string body;
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::ConnectionError;
    long status = 0;  ///< HTTP status of the last answer; 0 when there was none
    std::string body;
    std::vector<HttpHeader> headers;  ///< of the last answer, names in lower case
    std::string error;                ///< English, empty on success

    /// The value of header `name` (any case), or empty.
    [[nodiscard]] std::string header(std::string_view name) const;
};

/// Whom a completion is for. It is delivered only while the recipient is alive: a component
/// reference (dead once its object is removed), a token (dead once the last owner lets go),
/// or nobody in particular (always alive).
class Recipient {
public:
    Recipient() = default;
    Recipient(RefBase component) : ref_(std::move(component)), kind_(Kind::Ref) {}
    Recipient(std::weak_ptr<const void> token) : token_(std::move(token)), kind_(Kind::Token) {}
    [[nodiscard]] bool alive() const;

private:
    enum class Kind : uint8_t { Anyone, Ref, Token };
    RefBase ref_;
    std::weak_ptr<const void> token_;
    Kind kind_ = Kind::Anyone;
};

class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    /// `limits` apply to every request that doesn't bring its own.
    explicit HttpClient(HttpLimits limits = {});
    /// Stops the worker; requests still under way are dropped and never delivered.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts `request`; `done` runs in a later `poll` if `to` is still alive then. An address
    /// that is not http(s) fails at once (delivered at the next poll) without being sent.
    void send(HttpRequest request, Recipient to, Completion done);
    void send(HttpRequest request, HttpLimits limits, Recipient to, Completion done);
    /// Runs `fn` at the next `poll`, if `to` is still alive then (asynchronous completions of
    /// the services built on this client).
    void post(Recipient to, std::function<void()> fn);
    /// Until `release`, requests wait in the queue and libcurl stays unopened: a program holds
    /// them while it shows its first frame. Their time limits start when they are sent out.
    void hold();
    void release();
    /// Delivers every finished request and posted call, on the calling (game) thread. Returns
    /// how many ran. Completions may send new requests.
    int poll();
    /// Requests sent and not yet delivered (or dropped at delivery).
    [[nodiscard]] std::size_t pending() const { return pending_.load(); }
    [[nodiscard]] const HttpLimits& limits() const { return limits_; }

private:
    struct Transfer;
    struct Finished {
        Recipient to;
        std::function<void()> run;
        bool request = false;  ///< a finished request (counted in `pending`)
    };
    void worker();
    void finish(std::unique_ptr<Transfer> t, int code);

    HttpLimits limits_;
    void* multi_ =
        nullptr;  // CURLM*, made by the worker at the first request (wakeup is thread-safe)
    std::mutex mutex_;
    std::condition_variable wake_;  // wakes the worker before it has a multi handle
    std::vector<std::unique_ptr<Transfer>> incoming_;
    std::vector<Finished> finished_;
    std::atomic<std::size_t> pending_{0};
    bool stop_ = false;
    bool held_ = false;
    std::thread thread_;
};

}  // namespace laga
