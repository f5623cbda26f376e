#pragma once
// One HTTP or HTTPS connection to a server (an origin: scheme, host and port), with its
// time-outs, the server's certificate always verified and redirects never followed. The
// HTTP and TLS libraries behind it (OpenSSL among them, which sets itself up as it loads) are
// most of what a run would map, and most runs make no request: the connections live in a
// module of their own, `stuntbike-http.so` beside the executable, loaded on the first
// connection a run opens.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sb {

struct HttpOptions {
    double connectSeconds = 5;
    double readSeconds = 10;  // each read; a server that drips its answer is bounded by the caller
    double writeSeconds = 10;
    bool keepAlive = false;
};

struct HttpAnswer {
    int status = 0;  // 0: no answer, `error` says why
    std::string error;
    std::string body;        // empty when a receiver took it
    std::string retryAfter;  // the answer's Retry-After header; empty when none
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;
// Takes the body as it comes; false stops the transfer.
using HttpReceiver = std::function<bool(const char* data, std::size_t length)>;

class HttpConnection {
public:
    virtual ~HttpConnection() = default;
    virtual bool valid() const = 0;  // false for an address the connection cannot reach
    // From another thread: ends a request under way.
    virtual void stop() = 0;
    virtual HttpAnswer get(const std::string& path, const HttpHeaders& headers, const HttpReceiver& receive = {}) = 0;
    virtual HttpAnswer post(const std::string& path, const HttpHeaders& headers, const std::string& body,
                            const std::string& contentType) = 0;
};

// A connection to `origin` ("https://host:port"); null with `error` saying why when the
// module is missing or does not load.
std::unique_ptr<HttpConnection> openHttpConnection(const std::string& origin, const HttpOptions& options, std::string& error);

}  // namespace sb

// The module's one entry point; the caller owns the connection.
extern "C" sb::HttpConnection* stuntbikeOpenHttpConnection(const std::string& origin, const sb::HttpOptions& options);
