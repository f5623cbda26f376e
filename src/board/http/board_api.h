#pragma once
// The board's HTTP JSON API (docs/board.md): players register for a token, submit replays,
// read boards, runs, a player's runs and ranks, and fetch a verified run's replay for its
// ghost. Every refusal is an HTTP status with {"error": code, "message": text}.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "board/store/board_store.h"

namespace httplib {
class Server;
}

namespace board {

struct ApiLimits {
    std::size_t mostReplayBytes = 64 * 1024;  // a whole ride is well under 20 KB
    std::size_t mostBodyBytes = 128 * 1024;   // any request's body
    double readSeconds = 5;                   // the longest wait for the next bytes of a request
    double bodySeconds = 10;                  // the longest a request's body may take in all
    int submissionsPerPlayerMinute = 10;
    int submissionsPerAddressMinute = 60;
    int registrationsPerAddressMinute = 10;
    int httpThreads = 8;
};

// The store's share of the limits: it counts them where it adds.
AddLimits addLimitsOf(const ApiLimits& limits);

class BoardApi {
public:
    // `content`: the game's content folder a submission's level and bike are counted in.
    BoardApi(BoardStore& store, ApiLimits limits, std::filesystem::path content);
    ~BoardApi();
    BoardApi(const BoardApi&) = delete;

    // Binds the address (port 0: any free port) and serves on a thread of its own; the port
    // it listens on, or -1 when it could not bind.
    int start(const std::string& host, int port);
    void stop();

private:
    void routes();
    BoardStore& store_;
    ApiLimits limits_;
    std::filesystem::path content_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
};

}  // namespace board
