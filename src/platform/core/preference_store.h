#pragma once
// The persistent preference store: case-sensitive text keys to 32-bit integers or texts.
// Main thread only: the stores check that writes come from it.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace sb {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual int getInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    // An absent key reads as the default, the empty text unless told otherwise.
    virtual std::string getString(std::string_view key, std::string_view defaultValue = "") const = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    // For tools and tests; the game itself never asks.
    virtual bool hasKey(std::string_view key) const = 0;
    // Why changes do not reach the disk, in words a player reads: empty while every write is
    // stored. A store kept in memory by design has nothing to say.
    virtual std::string savingProblem() const { return {}; }
};

// Lives as long as the process: for tests and throw-away runs.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    int getInt(std::string_view key, int defaultValue = 0) const override;
    void setInt(std::string_view key, int value) override;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) const override;

private:
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, std::string, std::less<>> strings_;
};

// The desktop store: a SQLite database. Every write is committed before it returns.
// A damaged database (not a database, or broken pages) is moved aside (never overwritten) and
// the store starts empty. One another program holds is waited for up to `busyWait`, then left
// as it is while this run plays from memory; a read-only one is played with what it holds.
// Either way savingProblem() says so.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    static constexpr std::chrono::milliseconds kBusyWait{3000};
    explicit SqlitePreferenceStore(const std::filesystem::path& file, std::chrono::milliseconds busyWait = kBusyWait);
    ~SqlitePreferenceStore() override;

    int getInt(std::string_view key, int defaultValue = 0) const override;
    void setInt(std::string_view key, int value) override;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) const override;
    std::string savingProblem() const override;

    const std::filesystem::path& file() const { return file_; }

private:
    struct Db;
    std::filesystem::path file_;
    std::unique_ptr<Db> db_;
    std::string notSaving_;         // said at opening: the run plays without saving
    std::string lastWriteProblem_;  // the last write's failure, cleared by one that is stored
};

// $XDG_DATA_HOME/stuntbike, else ~/.local/share/stuntbike.
std::filesystem::path defaultDataFolder();
// Makes the data folder when it is missing; says why it cannot serve ("is a file, not a
// folder", "cannot be made (...)"), or nothing when it can.
std::string dataFolderProblem(const std::filesystem::path& folder);

}  // namespace sb
