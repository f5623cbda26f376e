#include "platform/appservices/remote_document_source.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace sb {

namespace {

DocumentFetch failed(std::string error) {
    DocumentFetch f;
    f.error = std::move(error);
    return f;
}

DocumentFetch fromFile(const std::filesystem::path& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return failed(fmt::format("cannot read {}: {}", path.string(), ec.message()));
    if (size > kMaxRemoteDocumentBytes)
        return failed(fmt::format("{} is {} bytes, more than the {} a configuration may have", path.string(), size,
                                  kMaxRemoteDocumentBytes));
    std::ifstream in(path, std::ios::binary);
    if (!in) return failed(fmt::format("cannot open {}", path.string()));
    std::ostringstream ss;
    ss << in.rdbuf();
    return parseRemoteDocument(ss.str(), path.string());
}

DocumentFetch fromHttp(const std::string& url, double timeoutSeconds) {
    auto schemeEnd = url.find("://");
    auto pathStart = url.find('/', schemeEnd + 3);
    std::string origin = pathStart == std::string::npos ? url : url.substr(0, pathStart);
    std::string path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    if (origin.size() <= schemeEnd + 3) return failed(fmt::format("{} names no server", url));

    httplib::Client client(origin);
    if (!client.is_valid()) return failed(fmt::format("{} is not an address this client can reach", url));
    auto whole = static_cast<time_t>(timeoutSeconds);
    auto micro = static_cast<time_t>(std::llround((timeoutSeconds - static_cast<double>(whole)) * 1e6));
    client.set_connection_timeout(whole, micro);
    client.set_read_timeout(whole, micro);
    client.set_write_timeout(whole, micro);
    client.set_follow_location(false);
    client.enable_server_certificate_verification(true);
    if (std::filesystem::exists("/etc/ssl/certs/ca-certificates.crt"))
        client.set_ca_cert_path("/etc/ssl/certs/ca-certificates.crt");

    std::string body;
    bool tooLarge = false;
    auto res = client.Get(path, [&](const char* data, size_t length) {
        body.append(data, length);
        tooLarge = body.size() > kMaxRemoteDocumentBytes;
        return !tooLarge;
    });
    if (tooLarge) return failed(fmt::format("{} sent more than {} bytes", url, kMaxRemoteDocumentBytes));
    if (!res) return failed(fmt::format("{} could not be fetched: {}", url, httplib::to_string(res.error())));
    if (res->status == 429 || res->status == 503) {
        DocumentFetch f = failed(fmt::format("{} asked to wait (status {})", url, res->status));
        double wait = 60;
        if (res->has_header("Retry-After")) {
            try {
                wait = std::stod(res->get_header_value("Retry-After"));
            } catch (const std::exception&) {
            }
        }
        if (res->status == 429) f.retryAfterSeconds = wait;
        return f;
    }
    if (res->status != 200) return failed(fmt::format("{} answered with status {}", url, res->status));
    return parseRemoteDocument(body, url);
}

}  // namespace

DocumentFetch parseRemoteDocument(const std::string& text, const std::string& sourceName) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        return failed(fmt::format("{} is not readable JSON: {}", sourceName, e.what()));
    }
    if (!j.is_object()) return failed(fmt::format("{} should hold an object of key to text", sourceName));
    DocumentFetch f;
    for (auto& [key, value] : j.items()) {
        if (value.is_string()) f.document[key] = value.get<std::string>();
        else if (value.is_boolean() || value.is_number()) f.document[key] = value.dump();
        else return failed(fmt::format("{}: the value of \"{}\" should be text, not {}", sourceName, key, value.type_name()));
    }
    f.ok = true;
    return f;
}

DocumentFetch fetchRemoteDocument(const std::string& source, const std::filesystem::path& baseFolder,
                                  double timeoutSeconds) {
    if (source.empty()) return failed("no remote configuration source is set");
    if (source.starts_with("http://") || source.starts_with("https://")) return fromHttp(source, timeoutSeconds);
    if (source.find("://") != std::string::npos)
        return failed(fmt::format("{}: only files, http:// and https:// addresses are read", source));
    std::filesystem::path p(source);
    if (p.is_relative()) p = baseFolder / p;
    return fromFile(p);
}

}  // namespace sb
