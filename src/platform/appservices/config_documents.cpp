/*
 * Keeps four key-to-text documents under one mutex and answers value lookups from three of them. A
 * fetched document does not affect those lookups until it is moved into the active place. Readers
 * get copies, so what they hold does not change when another thread replaces a document.
 */
#include "platform/appservices/config_documents.h"

#include <set>

#include <fmt/format.h>

namespace sb {

// Each type has one spelling: 5 becomes "5", true becomes "true", and fmt writes a double in the
// shortest form that reads back the same, 0.1 as "0.1".
std::string defaultText(const RemoteDefault& value) {
    struct {
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return fmt::format("{}", d); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
    } text;
    return std::visit(text, value);
}

void ConfigDocuments::setDefaults(const std::map<std::string, RemoteDefault>& defaults) {
    std::lock_guard lock(mutex_);
    defaults_.clear();
    for (auto& [k, v] : defaults) defaults_[k] = defaultText(v);
}

void ConfigDocuments::setInAppDefaults(ConfigDocument doc) {
    std::lock_guard lock(mutex_);
    inAppDefaults_ = std::move(doc);
}

void ConfigDocuments::setFetched(ConfigDocument doc) {
    std::lock_guard lock(mutex_);
    fetched_ = std::move(doc);
}

bool ConfigDocuments::activateFetched() {
    std::lock_guard lock(mutex_);
    if (!fetched_) return false;
    // Compared before the move empties the fetched document. An equal document gives false too,
    // yet is still used up.
    bool changed = *fetched_ != active_;
    active_ = std::move(*fetched_);
    fetched_.reset();
    return changed;
}

void ConfigDocuments::setActivated(ConfigDocument doc) {
    std::lock_guard lock(mutex_);
    active_ = std::move(doc);
}

ConfigDocument ConfigDocuments::active() const {
    std::lock_guard lock(mutex_);
    return active_;
}

std::optional<ConfigDocument> ConfigDocuments::fetched() const {
    std::lock_guard lock(mutex_);
    return fetched_;
}

std::string ConfigDocuments::valueText(std::string_view key) const {
    std::lock_guard lock(mutex_);
    // A key stored with empty text counts as found and hides the defaults beneath it.
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    if (auto it = inAppDefaults_.find(key); it != inAppDefaults_.end()) return it->second;
    return "";
}

std::vector<std::string> ConfigDocuments::keys() const {
    std::lock_guard lock(mutex_);
    // The set drops keys held by several documents and sorts the rest.
    std::set<std::string> all;
    for (auto& [k, v] : active_) all.insert(k);
    for (auto& [k, v] : defaults_) all.insert(k);
    for (auto& [k, v] : inAppDefaults_) all.insert(k);
    return {all.begin(), all.end()};
}

}  // namespace sb
