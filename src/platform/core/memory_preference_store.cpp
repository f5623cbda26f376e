/*
 * Keeps integers and texts in two separate maps. Each setter erases the key from the other map
 * first, so a key holds one type at a time and reading it as the other type gives the default.
 */
#include "platform/core/preference_store.h"

#include "platform/core/expect.h"

namespace sb {

int MemoryPreferenceStore::getInt(std::string_view key, int defaultValue) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? defaultValue : it->second;
}

void MemoryPreferenceStore::setInt(std::string_view key, int value) {
    SB_EXPECT_MAIN_THREAD("PreferenceStore::setInt");
    // Lookups take the view directly through std::less<>, but this erase needs a real string.
    strings_.erase(std::string(key));
    ints_.insert_or_assign(std::string(key), value);
}

std::string MemoryPreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? std::string(defaultValue) : it->second;
}

void MemoryPreferenceStore::setString(std::string_view key, std::string_view value) {
    SB_EXPECT_MAIN_THREAD("PreferenceStore::setString");
    ints_.erase(std::string(key));
    strings_.insert_or_assign(std::string(key), std::string(value));
}

bool MemoryPreferenceStore::hasKey(std::string_view key) const {
    return ints_.find(key) != ints_.end() || strings_.find(key) != strings_.end();
}

}  // namespace sb
