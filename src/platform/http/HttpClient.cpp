/*
 * Runs HTTP requests through libcurl on one worker thread and hands the results to whichever
 * thread calls poll. A request becomes a heap-allocated Transfer that moves from the incoming
 * queue to the worker's running list, and then, wrapped in a callback, to the finished queue. The
 * mutex guards both queues, the flags and the published multi handle; libcurl's transfer work and
 * the completions run outside it. Stopping sets a flag, wakes the worker and joins it before the
 * members go away.
 */
#include "platform/http/HttpClient.h"

// The calls go through a table (below), not curl's type-checking macros.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>
#ifndef _WIN32
#include <dlfcn.h>
#endif

namespace laga {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool isHttpAddress(std::string_view url) {
    const std::string head = lower(url.substr(0, 8));
    return head.starts_with("http://") || head.starts_with("https://");
}

std::string trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

/// libcurl's functions the client calls. Where shared libraries are opened at run time,
/// libcurl and its network and TLS libraries are loaded when the first request is sent, not at
/// the start of every program that links the client (a dozen libraries, milliseconds of start-up
/// the game's first frame would wait for); elsewhere the table holds the linked functions.
struct CurlApi {
    // The function pointers may be called only while `error` is empty: after a failed load some or
    // all of them are still null.
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    std::string error;  ///< why the library could not be used; empty when it can
};

#ifdef _WIN32
CurlApi loadCurl() {
    CurlApi api;
    api.globalInit = &curl_global_init;
    api.easyInit = &curl_easy_init;
    api.easySetopt = &curl_easy_setopt;
    api.easyGetinfo = &curl_easy_getinfo;
    api.easyCleanup = &curl_easy_cleanup;
    api.easyStrerror = &curl_easy_strerror;
    api.slistAppend = &curl_slist_append;
    api.slistFreeAll = &curl_slist_free_all;
    api.multiInit = &curl_multi_init;
    api.multiCleanup = &curl_multi_cleanup;
    api.multiAddHandle = &curl_multi_add_handle;
    api.multiRemoveHandle = &curl_multi_remove_handle;
    api.multiPerform = &curl_multi_perform;
    api.multiInfoRead = &curl_multi_info_read;
    api.multiPoll = &curl_multi_poll;
    api.multiWakeup = &curl_multi_wakeup;
    return api;
}
#else
template <typename Fn>
bool bind(void* lib, const char* name, Fn& fn) {
    // Fn is deduced from the table member, so the looked-up symbol gets the signature that curl.h
    // declares for it.
    fn = reinterpret_cast<Fn>(dlsym(lib, name));
    return fn != nullptr;
}

CurlApi loadCurl() {
    CurlApi api;
    constexpr std::array kNames = {"libcurl.so.4", "libcurl.so", "libcurl.4.dylib",
                                   "libcurl.dylib"};
    void* lib = nullptr;
    std::string why;
    for (const char* name : kNames) {
        // RTLD_NOW resolves the library's symbols here, so an unusable library fails at this point
        // and not in the middle of a request. RTLD_LOCAL keeps its symbols out of later lookups by
        // other libraries.
        lib = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (lib) break;
        // Only the first failure's text is kept, so the message speaks of the first name in the
        // list and not of the last fallback.
        if (why.empty())
            if (const char* e = dlerror()) why = e;
    }
    if (!lib) {
        api.error = fmt::format("the HTTP library libcurl cannot be loaded ({})", why);
        return api;
    }
    // The chain stops at the first missing function and leaves the later entries null, which is
    // why a failed bind must set `error`.
    const bool ok = bind(lib, "curl_global_init", api.globalInit) &&
                    bind(lib, "curl_easy_init", api.easyInit) &&
                    bind(lib, "curl_easy_setopt", api.easySetopt) &&
                    bind(lib, "curl_easy_getinfo", api.easyGetinfo) &&
                    bind(lib, "curl_easy_cleanup", api.easyCleanup) &&
                    bind(lib, "curl_easy_strerror", api.easyStrerror) &&
                    bind(lib, "curl_slist_append", api.slistAppend) &&
                    bind(lib, "curl_slist_free_all", api.slistFreeAll) &&
                    bind(lib, "curl_multi_init", api.multiInit) &&
                    bind(lib, "curl_multi_cleanup", api.multiCleanup) &&
                    bind(lib, "curl_multi_add_handle", api.multiAddHandle) &&
                    bind(lib, "curl_multi_remove_handle", api.multiRemoveHandle) &&
                    bind(lib, "curl_multi_perform", api.multiPerform) &&
                    bind(lib, "curl_multi_info_read", api.multiInfoRead) &&
                    bind(lib, "curl_multi_poll", api.multiPoll) &&
                    bind(lib, "curl_multi_wakeup", api.multiWakeup);
    if (!ok) api.error = "the HTTP library libcurl is too old (7.68 or later is needed)";
    return api;  // the library stays loaded to the end of the process
}
#endif

/// The table, loaded and initialised on first use (from any thread, once).
const CurlApi& curl() {
    // The language makes other threads wait while a local static is being initialised, so two
    // clients starting together still load and initialise the library once. A failure is kept too
    // and is not retried.
    static const CurlApi api = [] {
        CurlApi a = loadCurl();
        if (a.error.empty() && a.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            a.error = "the HTTP library libcurl cannot be initialised";
        return a;
    }();
    return api;
}

/// Curl results that mean an answer came but could not be taken.
bool isDataProcessing(CURLcode code) {
    switch (code) {
        case CURLE_WRITE_ERROR:           // our body cap
        case CURLE_FILESIZE_EXCEEDED:     // announced body over the cap
        case CURLE_TOO_MANY_REDIRECTS:    //
        case CURLE_UNSUPPORTED_PROTOCOL:  // a redirect to something other than http(s)
        case CURLE_BAD_CONTENT_ENCODING:  //
        case CURLE_WEIRD_SERVER_REPLY:    //
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string percentEncode(std::string_view text) {
    std::string out;
    // Iterating as unsigned char gives bytes above 127 their two-digit code. In UTF-8, "a b/é"
    // becomes "a%20b%2F%C3%A9".
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
                                c == '~';
        if (unreserved)
            out.push_back(static_cast<char>(c));
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

std::string_view toString(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::Success:
            return "success";
        case HttpOutcome::ConnectionError:
            return "connection error";
        case HttpOutcome::ProtocolError:
            return "protocol error";
        case HttpOutcome::DataProcessingError:
            return "data-processing error";
    }
    return "?";
}

std::string HttpResponse::header(std::string_view name) const {
    // Stored response names are already lower case, so only the key needs lowering. If a header
    // was repeated, the first value wins; an empty result can mean either a missing header or an
    // empty value.
    const std::string key = lower(name);
    for (const auto& h : headers)
        if (h.name == key) return h.value;
    return {};
}

bool Recipient::alive() const {
    switch (kind_) {
        case Kind::Anyone:
            return true;
        case Kind::Ref:
            return ref_.alive();
        case Kind::Token:
            // A token that was empty from the start counts as expired, so its completion is
            // dropped. Use a default Recipient for a call that must always run.
            return !token_.expired();
    }
    return false;
}

// One request with all that libcurl borrows for it. The easy handle keeps raw pointers to this
// object, its error buffer and its request body, so a Transfer must stay at one address while the
// handle exists; passing the unique_ptr around is fine.
struct HttpClient::Transfer {
    HttpRequest request;
    HttpLimits limits;
    Recipient to;
    Completion done;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpResponse response;
    bool overCap = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The handle goes before the header list, because libcurl doesn't copy the list and the
        // handle still refers to it.
        if (easy) curl().easyCleanup(easy);
        if (headerList) curl().slistFreeAll(headerList);
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        // Catches bodies whose size was not announced, or was announced wrongly. With a cap of
        // 1048576 and 1048000 bytes held, a chunk of 1000 is refused whole; a body of exactly the
        // cap is accepted.
        if (t->response.body.size() + n > t->limits.maxBodyBytes) {
            t->overCap = true;
            return 0;  // curl stops with CURLE_WRITE_ERROR
        }
        t->response.body.append(data, n);
        return n;
    }
    static size_t onHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            t->response.headers.clear();  // a new answer (after a redirect): keep only the last
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            // Splitting at the first colon leaves later ones in the value. "Content-Type:
            // text/plain\r\n" is stored as "content-type" and "text/plain"; trim also removes the
            // line ending. The blank line that ends the headers has no colon and is passed over.
            t->response.headers.push_back(
                {lower(trim(line.substr(0, colon))), trim(line.substr(colon + 1))});
        }
        return size * count;
    }

    /// Sets the easy handle up; false if curl refused an option.
    bool prepare() {
        easy = curl().easyInit();
        if (!easy) return false;
        // To libcurl a limit of 0 means its default or no limit at all, so zero and negative
        // settings are raised to 1 ms.
        const auto ms = [](float s) { return static_cast<long>(std::max(s, 0.001f) * 1000); };
        bool ok = true;
        // After the first refusal the remaining options are skipped. The setter is variadic and
        // converts nothing, so numbers must be passed as exactly long or curl_off_t, as the option
        // demands.
        auto set = [&](CURLoption o, auto v) {
            ok = ok && curl().easySetopt(easy, o, v) == CURLE_OK;
        };
        set(CURLOPT_URL, request.url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
        set(CURLOPT_CONNECTTIMEOUT_MS, ms(limits.connectSeconds));
        set(CURLOPT_TIMEOUT_MS, ms(limits.totalSeconds));
        set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_USERAGENT, "LagaKampung/0.1");
        set(CURLOPT_ERRORBUFFER, errorBuffer);
        set(CURLOPT_WRITEFUNCTION, &Transfer::onBody);
        set(CURLOPT_WRITEDATA, this);
        set(CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
        set(CURLOPT_HEADERDATA, this);
        set(CURLOPT_PRIVATE, this);
        // The body is lent, not copied, and its size is given explicitly so that zero bytes inside
        // it are sent too. For other methods the custom request replaces only the verb, and
        // setting the post fields is what attaches a body. A body on GET or HEAD is ignored.
        if (request.method == "HEAD") {
            set(CURLOPT_NOBODY, 1L);
        } else if (request.method == "POST") {
            set(CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
            set(CURLOPT_POSTFIELDS, request.body.c_str());
        } else if (request.method != "GET") {
            set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
            if (!request.body.empty()) {
                set(CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
                set(CURLOPT_POSTFIELDS, request.body.c_str());
            }
        }
        // Appending copies the text, so the temporary string may die at once; the list itself must
        // live as long as the handle.
        for (const auto& h : request.headers)
            headerList = curl().slistAppend(headerList, (h.name + ": " + h.value).c_str());
        if (headerList) set(CURLOPT_HTTPHEADER, headerList);
        return ok;
    }
};

HttpClient::HttpClient(HttpLimits limits) : limits_(limits) {
    // Started in the constructor's body, when every member the worker uses has been built.
    thread_ = std::thread([this] { worker(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        // Under the lock: the worker publishes its multi handle under it too, so either it
        // is woken here or it sees the stop before it waits.
        if (multi_) curl().multiWakeup(static_cast<CURLM*>(multi_));
    }
    // Covers a worker still waiting for its first request, where no multi handle exists to wake.
    wake_.notify_all();
    thread_.join();
}

void HttpClient::send(HttpRequest request, Recipient to, Completion done) {
    send(std::move(request), limits_, std::move(to), std::move(done));
}

void HttpClient::send(HttpRequest request, HttpLimits limits, Recipient to, Completion done) {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->limits = limits;
    t->to = std::move(to);
    t->done = std::move(done);
    // Counted before the transfer is queued, so the matching decrement in poll can't come first
    // and wrap the unsigned counter.
    ++pending_;
    std::lock_guard lock(mutex_);
    if (!isHttpAddress(t->request.url)) {
        HttpResponse r;
        r.outcome = HttpOutcome::ConnectionError;
        r.error = fmt::format("refused \"{}\": only http and https addresses are fetched",
                              t->request.url);
        // std::function needs a copyable callable, so the callback holds the transfer by
        // shared_ptr. Queueing the refusal also means `done` doesn't run inside send.
        std::shared_ptr<Transfer> owned(std::move(t));
        finished_.push_back({owned->to,
                             [owned, r = std::move(r)] {
                                 if (owned->done) owned->done(r);
                             },
                             true});
        return;
    }
    incoming_.push_back(std::move(t));
    // Once the multi handle is published, the worker sleeps in multiPoll and not on the condition
    // variable. A request queued between these two stages needs no wake-up, as the worker empties
    // the queue before it polls.
    if (multi_)
        curl().multiWakeup(static_cast<CURLM*>(multi_));
    else
        wake_.notify_one();
}

void HttpClient::hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
}

void HttpClient::release() {
    {
        std::lock_guard lock(mutex_);
        held_ = false;
    }
    wake_.notify_one();
}

void HttpClient::post(Recipient to, std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    finished_.push_back({std::move(to), std::move(fn), false});
}

int HttpClient::poll() {
    std::vector<Finished> ready;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole batch lets the callbacks run without the lock, which send and post need
        // for themselves. Whatever a callback queues waits for the next poll, so one that keeps
        // posting itself can't trap this loop.
        ready.swap(finished_);
    }
    int ran = 0;
    for (auto& f : ready) {
        if (f.request) --pending_;
        // Checked just before each call, so a callback that removes a component also silences
        // later entries for it in the same batch. A dropped request leaves `pending` but isn't in
        // the returned count.
        if (f.to.alive()) {
            f.run();
            ++ran;
        }
    }
    return ran;
}

// Runs on the worker thread: turns libcurl's result into an outcome and queues the completion. The
// handle must already be out of the multi handle, because it is freed here.
void HttpClient::finish(std::unique_ptr<Transfer> t, int result) {
    const auto code = static_cast<CURLcode>(result);
    HttpResponse& r = t->response;
    if (!t->easy) {
        r.outcome = HttpOutcome::ConnectionError;
        r.error = curl().error.empty() ? "the request could not be set up" : curl().error;
    } else if (curl().easyGetinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status); code == CURLE_OK) {
        r.outcome = r.status >= 400 ? HttpOutcome::ProtocolError : HttpOutcome::Success;
        if (r.status >= 400) r.error = fmt::format("the server answered {}", r.status);
    } else {
        r.outcome = isDataProcessing(code) ? HttpOutcome::DataProcessingError
                                           : HttpOutcome::ConnectionError;
        if (t->overCap || code == CURLE_FILESIZE_EXCEEDED)
            r.error = fmt::format("the answer is larger than the cap of {} bytes",
                                  t->limits.maxBodyBytes);
        else if (t->errorBuffer[0])
            r.error = fmt::format("{} ({})", curl().easyStrerror(code), t->errorBuffer);
        else
            r.error = curl().easyStrerror(code);
        // A failed transfer may have stored part of a body; it is dropped so that it can't pass
        // for a whole answer.
        r.body.clear();
    }
    if (t->easy) curl().easyCleanup(t->easy);
    // Cleared so that the destructor doesn't free the handle a second time.
    t->easy = nullptr;
    std::shared_ptr<Transfer> owned(std::move(t));
    std::lock_guard lock(mutex_);
    finished_.push_back({owned->to,
                         [owned] {
                             if (owned->done) owned->done(owned->response);
                         },
                         true});
}

void HttpClient::worker() {
    // libcurl is opened when the first request comes; a client that never sends never opens it.
    {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stop_ || (!held_ && !incoming_.empty()); });
        if (stop_) return;
    }
    if (!curl().error.empty()) {
        // Without the library every request fails as a connection error that says why.
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> fresh;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !incoming_.empty(); });
                if (stop_) return;
                fresh.swap(incoming_);
            }
            // finish locks the mutex itself, so the batch was swapped out and the lock released
            // first.
            for (auto& t : fresh) finish(std::move(t), CURLE_FAILED_INIT);
        }
    }
    auto* multi = curl().multiInit();
    {
        std::lock_guard lock(mutex_);
        multi_ = multi;
    }
    std::vector<std::unique_ptr<Transfer>> running;
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> fresh;
        {
            std::lock_guard lock(mutex_);
            if (stop_) break;
            fresh.swap(incoming_);
        }
        for (auto& t : fresh) {
            if (!t->prepare()) {
                finish(std::move(t), CURLE_FAILED_INIT);
                continue;
            }
            curl().multiAddHandle(multi, t->easy);
            running.push_back(std::move(t));
        }
        int stillRunning = 0;
        // Doesn't block. The body and header callbacks run inside this call on this thread, so
        // they fill the response without a lock.
        curl().multiPerform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* msg = curl().multiInfoRead(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // Handle and result are copied out first, because the message is no longer valid once
            // the handle is removed.
            CURL* easy = msg->easy_handle;
            const CURLcode result = msg->data.result;
            curl().multiRemoveHandle(multi, easy);
            auto it = std::find_if(running.begin(), running.end(),
                                   [easy](const auto& t) { return t->easy == easy; });
            if (it == running.end()) continue;
            std::unique_ptr<Transfer> t = std::move(*it);
            running.erase(it);
            finish(std::move(t), result);
        }
        // Sleeps until a socket is ready or a wake-up comes, at most 200 ms. A wake-up sent just
        // before this call isn't lost: it makes the call return at once.
        curl().multiPoll(multi, nullptr, 0, 200, nullptr);
    }
    // Handles are detached first, then freed with their transfers, and the multi handle goes last.
    // These transfers don't reach the finished queue, so their completions don't run.
    for (auto& t : running) curl().multiRemoveHandle(multi, t->easy);
    running.clear();
    {
        std::lock_guard lock(mutex_);
        // Unpublished under the lock before the cleanup, so no other thread can wake a handle that
        // is being freed.
        multi_ = nullptr;
    }
    curl().multiCleanup(multi);
}

}  // namespace laga
