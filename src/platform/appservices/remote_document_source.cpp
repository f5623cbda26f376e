/*
 * Loads a configuration document and turns it into a map of key to text, or into an error text
 * with ok left false. The source's prefix decides between the file reader and the http(s) client,
 * and both hand what they read to the same parser. Size is checked before parsing: a file's before
 * it is opened, an answer's while it arrives. During a request a second thread watches the total
 * time and stops the client when it runs out.
 */
#include "platform/appservices/remote_document_source.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/appservices/http_connection.h"
#include "platform/appservices/kept_remote_state.h"
#include "platform/core/json_text.h"

namespace sb {

namespace {

DocumentFetch failed(std::string error) {
    DocumentFetch f;
    f.error = std::move(error);
    return f;
}

DocumentFetch fromFile(const std::filesystem::path& path) {
    std::error_code ec;
    // The error_code overload reports a missing file through ec, where the other one would throw.
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return failed(fmt::format("cannot read {}: {}", path.string(), ec.message()));
    if (size > kMaxRemoteDocumentBytes)
        return failed(
            fmt::format("{} is {} bytes, more than the {} a configuration may have", path.string(), size, kMaxRemoteDocumentBytes));
    std::ifstream in(path, std::ios::binary);
    if (!in) return failed(fmt::format("cannot open {}", path.string()));
    std::ostringstream ss;
    ss << in.rdbuf();
    return parseRemoteDocument(ss.str(), path.string());
}

// Stops a request that is still under way at its deadline, whatever it is waiting for: the
// client's own time-outs bound each connect and read, not a server that drips its answer.
class Deadline {
public:
    // `until` is worked out before the thread starts, so a slow thread start does not lengthen the
    // allowance. The client is held by reference and must outlive this object.
    Deadline(HttpConnection& client, double seconds)
        : watchdog_([this, &client,
                     until = std::chrono::steady_clock::now() +
                             std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds))] {
              std::unique_lock lock(mutex_);
              // True means finish() came first, and passed_ stays false. False means time ran out
              // with the request still open.
              if (wake_.wait_until(lock, until, [this] { return done_; })) return;
              passed_ = true;
              // A request between two sockets (connecting, or just done) may miss one stop.
              while (!wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return done_; })) client.stop();
          }) {}
    ~Deadline() { finish(); }
    // The request has ended; true when the deadline stopped it.
    bool finish() {
        {
            // done_ changes under the mutex so that the watchdog cannot test it, miss the
            // notification and then sleep on.
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        // After an explicit finish() the destructor calls it again; the thread is no longer
        // joinable then, so the second call does not join twice. Once joined, nothing else writes
        // passed_, which is why it is read without the lock.
        if (watchdog_.joinable()) watchdog_.join();
        return passed_;
    }
    // Asked from the receiving callback while the watchdog may be writing the flag, hence the
    // lock.
    bool passed() const {
        std::lock_guard lock(mutex_);
        return passed_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    bool passed_ = false;
    // Stays the last member: members are built in declaration order, and the thread uses the
    // mutex, the condition and both flags as soon as it starts.
    std::thread watchdog_;
};

// The url must contain "://", which fetchRemoteDocument has checked. For "http" schemeEnd is 4, so
// the search for the path starts at 7, past both slashes. An origin of 7 characters or fewer then
// has no host.
DocumentFetch fromHttp(const std::string& url, double timeoutSeconds) {
    auto schemeEnd = url.find("://");
    auto pathStart = url.find('/', schemeEnd + 3);
    std::string origin = pathStart == std::string::npos ? url : url.substr(0, pathStart);
    std::string path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    if (origin.size() <= schemeEnd + 3) return failed(fmt::format("{} names no server", url));
    // Written as a negated range so that NaN, which fails every comparison, also ends up at the
    // 300 s limit, as do zero, negative and larger values.
    if (!(timeoutSeconds > 0 && timeoutSeconds <= kMostFetchSeconds)) timeoutSeconds = kMostFetchSeconds;

    HttpOptions options{timeoutSeconds, timeoutSeconds, timeoutSeconds, false};
    std::string unreachable;
    std::unique_ptr<HttpConnection> client = openHttpConnection(origin, options, unreachable);
    if (!client) return failed(fmt::format("{} could not be fetched: {}", url, unreachable));
    if (!client->valid()) return failed(fmt::format("{} is not an address this client can reach", url));

    std::string body;
    bool tooLarge = false;
    // Declared after the client, so on every return it is destroyed first and its thread has ended
    // before the client goes.
    Deadline deadline(*client, timeoutSeconds);
    HttpAnswer res = client->get(path, {}, [&](const char* data, std::size_t length) {
        body.append(data, length);
        // Testing each chunk keeps an endless answer from filling memory. Exactly 1048576 bytes
        // still pass; one more does not.
        tooLarge = body.size() > kMaxRemoteDocumentBytes;
        return !tooLarge && !deadline.passed();
    });
    // Our own stops are tested ahead of the status, since a request cut short could otherwise be
    // reported as a connection error or parsed as a partial document.
    if (deadline.finish()) return failed(fmt::format("{} did not answer in full within {} s", url, timeoutSeconds));
    if (tooLarge) return failed(fmt::format("{} sent more than {} bytes", url, kMaxRemoteDocumentBytes));
    if (res.status == 0) return failed(fmt::format("{} could not be fetched: {}", url, res.error));
    if (res.status == 429 || res.status == 503) {
        DocumentFetch f = failed(fmt::format("{} asked to wait (status {})", url, res.status));
        double wait = kDefaultRetrySeconds;
        if (!res.retryAfter.empty()) wait = retryAfterSeconds(res.retryAfter).value_or(wait);
        if (res.status == 429) f.retryAfterSeconds = wait;
        return f;
    }
    if (res.status != 200) return failed(fmt::format("{} answered with status {}", url, res.status));
    return parseRemoteDocument(body, url);
}

}  // namespace

std::optional<double> retryAfterSeconds(std::string_view header) {
    while (!header.empty() && (header.front() == ' ' || header.front() == '\t')) header.remove_prefix(1);
    while (!header.empty() && (header.back() == ' ' || header.back() == '\t')) header.remove_suffix(1);
    // Without this a blank header would pass the digit loop below and read as a wait of 0 seconds.
    if (header.empty()) return std::nullopt;
    for (char c : header)
        if (c < '0' || c > '9') return std::nullopt;  // a date, a sign, a fraction, "inf": not understood
    std::uint64_t seconds = 0;
    auto [end, ec] = std::from_chars(header.data(), header.data() + header.size(), seconds);
    // On overflow from_chars leaves `seconds` at 0, so a wait of 2^64 seconds or more would turn
    // into none; it becomes the longest wait instead.
    if (ec == std::errc::result_out_of_range) return kMostThrottleSeconds;
    return std::min(static_cast<double>(seconds), kMostThrottleSeconds);
}

// One null, array or nested object refuses the whole document, so no partly filled one comes back.
// A number 1.50 is kept as "1.5", because dump() writes the parsed value and not the source's
// spelling.
DocumentFetch parseRemoteDocument(const std::string& text, const std::string& sourceName) {
    nlohmann::json j;
    JsonRefusal why;
    if (!parseJson(text, j, why)) return failed(fmt::format("{} is not readable JSON: {}", sourceName, refusalText(text, why)));
    if (!j.is_object()) return failed(fmt::format("{} should hold an object of key to text", sourceName));
    DocumentFetch f;
    for (auto& [key, value] : j.items()) {
        if (value.is_string())
            f.document[key] = value.get<std::string>();
        else if (value.is_boolean() || value.is_number())
            f.document[key] = value.dump();
        else
            return failed(fmt::format("{}: the value of \"{}\" should be text, not {}", sourceName, key, value.type_name()));
    }
    f.ok = true;
    return f;
}

DocumentFetch fetchRemoteDocument(const std::string& source, const std::filesystem::path& baseFolder, double timeoutSeconds) {
    if (source.empty()) return failed("no remote configuration source is set");
    if (source.starts_with("http://") || source.starts_with("https://")) return fromHttp(source, timeoutSeconds);
    if (source.find("://") != std::string::npos)
        return failed(fmt::format("{}: only files, http:// and https:// addresses are read", source));
    std::filesystem::path p(source);
    if (p.is_relative()) p = baseFolder / p;
    return fromFile(p);
}

}  // namespace sb
