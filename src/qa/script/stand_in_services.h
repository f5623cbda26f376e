#pragma once
// The stand-in services of a scripted run: scripted ads, app services and store review,
// provided to the world with the defaults scripts start from, and the counters they read.

#include <memory>

#include "platform/core/world.h"
#include "qa/script/script_services.h"

namespace sb {
class ScriptedAdMediation;
class ScriptedAdNetwork;
class ScriptedAppServices;
class ScriptedStoreReview;
class Toast;
}  // namespace sb

namespace app::script {

class StandInServices final : public ScriptServices {
public:
    // Provides every stand-in to the world. Defaults: no interstitial, rewarded video or
    // app-open ad ready; a shown video completes, served by "TestNetwork"; medium rectangles
    // load; the remote configuration holds no keys, fetches succeed, dependencies are there;
    // the review flow succeeds.
    explicit StandInServices(sb::World& world);
    ~StandInServices() override;

    std::string ads(const std::string& kind, const std::string& state, const std::string& network) override;
    std::string remoteValue(const std::string& key, const std::string& value) override;
    std::string remoteClear() override;
    std::string remoteFetch(const std::string& outcome) override;
    std::string remoteDependencies(bool available) override;
    std::string review(bool ok) override;
    std::optional<int> adsCounter(const std::string& name) const override;
    std::optional<ShownToast> lastToast() const override;

private:
    std::shared_ptr<sb::ScriptedAdMediation> mediation_;
    std::shared_ptr<sb::ScriptedAdNetwork> network_;
    std::shared_ptr<sb::ScriptedAppServices> appServices_;
    std::shared_ptr<sb::ScriptedStoreReview> review_;
    std::shared_ptr<sb::Toast> toast_;
};

}  // namespace app::script
