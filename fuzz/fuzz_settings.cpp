// The settings file of the data folder (and the shipped defaults), read over the built-in
// values: a readable entry is taken, anything else named as a problem and left out.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/appservices/app_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    sb::AppSettings settings;
    sb::applySettingsJson(settings, text, "fuzz.json");
    // The seconds taken are always ones the fetch can use.
    for (double s : {settings.remoteConfigTimeoutSeconds, settings.remoteConfigMinFetchIntervalSeconds})
        if (!std::isfinite(s) || s < 0) std::abort();
    return 0;
}
