// The HTTP module (platform/appservices/http_connection.h): connections over cpp-httplib
// with OpenSSL, which only this module links.
#include <cmath>
#include <ctime>
#include <filesystem>
#include <memory>
#include <utility>

#include <httplib.h>

#include "platform/appservices/http_connection.h"

namespace {

constexpr const char* kSystemCertificates = "/etc/ssl/certs/ca-certificates.crt";

// Splits seconds into whole seconds and microseconds, as the client's timeout setters take them:
// 2.25 gives {2, 250000}. The value must be finite and fit time_t, or the cast is undefined.
std::pair<time_t, time_t> secondsAndMicros(double s) {
    auto whole = static_cast<time_t>(s);
    return {whole, static_cast<time_t>(std::llround((s - static_cast<double>(whole)) * 1e6))};
}

class LibraryConnection final : public sb::HttpConnection {
public:
    // Everything about the connection is settled here, before the first request; get and post only
    // pass on what they are given.
    LibraryConnection(const std::string& origin, const sb::HttpOptions& options) : client_(origin) {
        auto [cs, cu] = secondsAndMicros(options.connectSeconds);
        auto [rs, ru] = secondsAndMicros(options.readSeconds);
        auto [ws, wu] = secondsAndMicros(options.writeSeconds);
        client_.set_connection_timeout(cs, cu);
        client_.set_read_timeout(rs, ru);
        client_.set_write_timeout(ws, wu);
        // A redirect is not followed: the caller receives its 3xx status as the answer.
        client_.set_follow_location(false);
        client_.set_keep_alive(options.keepAlive);
        client_.enable_server_certificate_verification(true);
        // Without this bundle the client keeps the library's own way of finding certificates;
        // verification stays on either way.
        if (std::filesystem::exists(kSystemCertificates)) client_.set_ca_cert_path(kSystemCertificates);
    }
    bool valid() const override { return client_.is_valid(); }
    void stop() override { client_.stop(); }
    sb::HttpAnswer get(const std::string& path, const sb::HttpHeaders& headers, const sb::HttpReceiver& receive) override {
        // With no receiver the library gathers the whole body into the answer. With one, each
        // piece goes to the receiver as it arrives and the answer's body stays empty; a receiver
        // that returns false cancels the request, which then comes back as an error.
        if (!receive) return answerOf(client_.Get(path, headersOf(headers)));
        return answerOf(client_.Get(path, headersOf(headers), [&](const char* data, size_t length) { return receive(data, length); }));
    }
    sb::HttpAnswer post(const std::string& path, const sb::HttpHeaders& headers, const std::string& body,
                        const std::string& contentType) override {
        return answerOf(client_.Post(path, headersOf(headers), body, contentType.c_str()));
    }

private:
    static httplib::Headers headersOf(const sb::HttpHeaders& headers) { return {headers.begin(), headers.end()}; }
    static sb::HttpAnswer answerOf(const httplib::Result& r) {
        sb::HttpAnswer out;
        // Only a request that got no usable response lands here, with the error text set and the
        // status left at its default. A 404 is a response like any other and goes on below.
        if (!r) {
            out.error = httplib::to_string(r.error());
            return out;
        }
        out.status = r->status;
        out.body = r->body;
        // Passed on as the header's raw text, and left untouched when the server sent none.
        if (r->has_header("Retry-After")) out.retryAfter = r->get_header_value("Retry-After");
        return out;
    }
    httplib::Client client_;
};

}  // namespace

// The object is made with new and handed over as a plain pointer, so the caller owns it.
extern "C" __attribute__((visibility("default"))) sb::HttpConnection* stuntbikeOpenHttpConnection(const std::string& origin,
                                                                                                  const sb::HttpOptions& options) {
    return new LibraryConnection(origin, options);
}
