/*
 * Runs GETs on one libcurl multi handle without blocking. get() sets up an easy handle, stores it
 * in transfers_ and returns a Pending that the caller must hold, since the transfer keeps only a
 * weak pointer to it. poll() drops transfers whose Pending has gone, moves the others on and has
 * finish() turn each ended one into a WebReply. A status such as 404 still arrives as a normal
 * reply; networkError is set only when the transfer itself failed.
 */
#include "platform/services/curl_web_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace hop {
namespace {

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isWebAddress(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

}  // namespace

// Held by unique_ptr so its address stays put when transfers_ grows: libcurl keeps pointers to
// this object and to errorText.
struct CurlWebClient::Transfer {
    CURL* easy = nullptr;
    std::weak_ptr<Pending<WebReply>> reply;
    std::string body;
    long maxBody = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    // libcurl calls this once for each piece of the body. The cap is tested before appending, so
    // body never exceeds maxBody: with 65536 allowed and 60000 held, a piece of 6000 is refused
    // whole.
    static size_t write(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        if (t.body.size() + bytes > static_cast<size_t>(t.maxBody)) {
            t.tooLarge = true;
            return 0;  // stops the transfer with a write error
        }
        t.body.append(data, bytes);
        return bytes;
    }
};

CurlWebClient::CurlWebClient(WebLimits limits) : limits_(limits) {
    initialiseCurlOnce();
    multi_ = curl_multi_init();
}

// Each easy handle leaves the multi handle before its own cleanup, and the multi handle goes last.
// Requests still under way end without their Pending being completed.
CurlWebClient::~CurlWebClient() {
    for (auto& t : transfers_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
        curl_easy_cleanup(t->easy);
    }
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<Pending<WebReply>> CurlWebClient::get(std::string_view url) {
    auto pending = std::make_shared<Pending<WebReply>>();
    auto fail = [&](std::string why) {
        WebReply reply;
        reply.networkError = true;
        reply.error = std::move(why);
        pending->complete(std::move(reply));
        return pending;
    };
    if (!isWebAddress(url))
        return fail("not an http or https address: " + std::string(url.substr(0, 80)));
    CURL* easy = multi_ ? curl_easy_init() : nullptr;
    if (!easy) return fail("the web client could not start a transfer");

    auto t = std::make_unique<Transfer>();
    t->easy = easy;
    t->reply = pending;
    t->maxBody = limits_.maxBodyBytes;
    // A string_view need not end in a null, which libcurl expects. libcurl copies the address, so
    // this local may go when get() returns.
    const std::string address(url);
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connectTimeoutMs));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.totalTimeoutMs));
    // Stops early when the server announces too large a length; Transfer::write catches bodies
    // whose length is not known beforehand.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE, limits_.maxBodyBytes);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Hopstone");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        return fail("the web client could not start a transfer");
    }
    transfers_.push_back(std::move(t));
    // The first move at once: the connection starts now rather than a frame later.
    poll(0);
    // That first poll may already have completed the reply, for example when the transfer fails at
    // once.
    return pending;
}

void CurlWebClient::finish(Transfer& t, int code) {
    // The last holder may have let go since poll() swept the list; then there is nobody to tell.
    auto pending = t.reply.lock();
    if (!pending) return;
    WebReply reply;
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        reply.status = static_cast<int>(status);
        reply.body = std::move(t.body);
    } else {
        reply.networkError = true;
        // A piece refused by Transfer::write ends as a plain write error, so tooLarge is what
        // tells the size cap from other failures.
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            reply.error = "the reply is larger than " + std::to_string(t.maxBody) + " bytes";
        else
            reply.error =
                t.errorText[0] ? t.errorText : curl_easy_strerror(static_cast<CURLcode>(code));
    }
    pending->complete(std::move(reply));
}

void CurlWebClient::poll(float /*seconds*/) {
    auto* multi = static_cast<CURLM*>(multi_);
    if (!multi || transfers_.empty()) return;
    // Nobody waits for these any more: let them go before moving the others on.
    auto forgotten = [&](const std::unique_ptr<Transfer>& t) {
        if (!t->reply.expired()) return false;
        curl_multi_remove_handle(multi, t->easy);
        curl_easy_cleanup(t->easy);
        return true;
    };
    std::erase_if(transfers_, forgotten);
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Both values are copied out first, because the message does not survive
        // curl_multi_remove_handle.
        CURL* easy = message->easy_handle;
        const int code = message->data.result;
        auto it = std::find_if(transfers_.begin(), transfers_.end(),
                               [easy](const auto& t) { return t->easy == easy; });
        if (it == transfers_.end()) continue;
        finish(**it, code);
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        transfers_.erase(it);
    }
}

}  // namespace hop
