#pragma once
// The service commands of a script (ads, remote configuration, review) and the counters
// expectations read, served by the stand-in services of the run.

#include <optional>
#include <string>

namespace app::script {

struct ShownToast {
    std::string text;
    double seconds = 0;
};

class ScriptServices {
public:
    virtual ~ScriptServices() = default;
    // Each returns an error message when the command cannot be carried out, else empty.
    virtual std::string ads(const std::string& kind, const std::string& state, const std::string& network) = 0;
    virtual std::string remoteValue(const std::string& key, const std::string& value) = 0;
    virtual std::string remoteClear() = 0;
    virtual std::string remoteFetch(const std::string& outcome) = 0;
    virtual std::string remoteDependencies(bool available) = 0;
    virtual std::string review(bool ok) = 0;

    virtual std::optional<int> adsCounter(const std::string& name) const = 0;
    virtual std::optional<ShownToast> lastToast() const = 0;
};

}  // namespace app::script
