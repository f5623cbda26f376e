#pragma once
// A PostgreSQL cluster of a test's own in a temporary folder: made with initdb, started with
// pg_ctl on a Unix socket in that folder (no TCP port), stopped and removed with the folder.
// PostgreSQL refuses to run as root, so on a machine that runs tests as root the cluster's
// programs run as the `postgres` system user the server package makes (else `nobody`).

#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace sbtest {

class ThrowawayPostgres {
public:
    // The folder of initdb and pg_ctl: on the PATH, else Debian's newest /usr/lib/postgresql/N/bin.
    static std::optional<std::filesystem::path> programs() {
        std::error_code ec;
        std::optional<std::filesystem::path> best;
        int bestVersion = -1;
        for (const auto& e : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
            int version = std::atoi(e.path().filename().c_str());
            if (version > bestVersion && std::filesystem::exists(e.path() / "bin/initdb") &&
                std::filesystem::exists(e.path() / "bin/pg_ctl"))
                best = e.path() / "bin", bestVersion = version;
        }
        if (best) return best;
        if (runCommand("command -v initdb && command -v pg_ctl").exitCode == 0) {
            std::string where = runCommand("dirname \"$(command -v initdb)\"").output;
            while (!where.empty() && where.back() == '\n') where.pop_back();
            return std::filesystem::path(where);
        }
        return std::nullopt;
    }

    ThrowawayPostgres() : folder_("postgres") {
        auto bin = programs();
        if (!bin) {
            problem_ = "PostgreSQL's initdb and pg_ctl are not installed (tools/setup installs them)";
            return;
        }
        std::string asUser;
        if (::geteuid() == 0) {
            const char* user = ::getpwnam("postgres") ? "postgres" : "nobody";
            passwd* pw = ::getpwnam(user);
            if (!pw || ::chown(folder_.path().c_str(), pw->pw_uid, pw->pw_gid) != 0) {
                problem_ = std::string("cannot hand the cluster's folder to the user ") + user;
                return;
            }
            asUser = "runuser -u " + std::string(user) + " -- ";
        }
        ctl_ = asUser + shellWord(*bin / "pg_ctl") + " -D " + shellWord(folder_ / "data");
        auto init =
            runCommand(asUser + shellWord(*bin / "initdb") + " -D " + shellWord(folder_ / "data") + " -A trust -U board -E UTF8 --no-sync");
        if (init.exitCode != 0) {
            problem_ = "initdb failed: " + init.output;
            return;
        }
        auto start =
            runCommand(ctl_ + " -l " + shellWord(folder_ / "log") + " -w -o " +
                       shellWord("-k " + folder_.path().string() + " -c listen_addresses= -c fsync=off -c max_connections=200") + " start");
        if (start.exitCode != 0) {
            problem_ = "pg_ctl could not start the cluster: " + start.output + folder_.read("log");
            return;
        }
        started_ = true;
    }
    ~ThrowawayPostgres() {
        if (started_) runCommand(ctl_ + " -m immediate -w stop");
    }
    ThrowawayPostgres(const ThrowawayPostgres&) = delete;

    const std::string& problem() const { return problem_; }
    // libpq's address of a database of the cluster (the first is "postgres").
    std::string address(const std::string& database) const {
        return "postgresql://board@/" + database + "?host=" + folder_.path().string() + "&port=5432";
    }

private:
    TempFolder folder_;
    std::string ctl_, problem_;
    bool started_ = false;
};

}  // namespace sbtest
