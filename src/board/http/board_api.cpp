/*
 * Serves the game's leaderboard over HTTP as JSON: players register for a token, send in replays
 * and read back runs, boards and ranks. The constructor sets the server's limits and error replies
 * and registers the routes; start binds a port and serves on a thread of its own, and stop ends
 * that thread. A submitted replay passes the size and time checks, the token lookup and
 * screenReplay before it is stored as a waiting run. Handlers can run on several pool threads at
 * once and share the store.
 */
#include "board/http/board_api.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <charconv>
#include <chrono>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <set>

#include "board/players/player_tokens.h"
#include "board/verify/run_check.h"
#include "replay/ride_replay.h"

namespace board {

namespace {

using nlohmann::json;

void reply(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void refuse(httplib::Response& res, int status, const std::string& code, const std::string& message) {
    reply(res, status, json{{"error", code}, {"message", message}});
}

// Any value but 1 reads as controller, so flowOf undoes this just for 0 and 1.
const char* flowName(int flow) { return flow == 1 ? "rider" : "controller"; }

// A flow's name from a path, or -1.
int flowOf(const std::string& name) {
    if (name == "controller") return 0;
    if (name == "rider") return 1;
    return -1;
}

// A whole number from a path or query, within [least, most]; empty for anything else.
std::optional<std::int64_t> wholeNumber(const std::string& text, std::int64_t least, std::int64_t most) {
    std::int64_t v = 0;
    // from_chars takes no leading blanks or plus sign and stops at the first character that is no
    // digit, so "12a" ends short of the text's end and is refused. Empty text and numbers too big
    // for 64 bits come back as an error in ec.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < least || v > most) return std::nullopt;
    return v;
}

// A parameter left out gives the fallback, unchecked; one that is there but malformed or out of
// range gives empty, which lets the caller answer 400 instead of quietly using the default.
std::optional<std::int64_t> queryNumber(const httplib::Request& req, const char* name, std::int64_t fallback, std::int64_t least,
                                        std::int64_t most) {
    if (!req.has_param(name)) return fallback;
    return wholeNumber(req.get_param_value(name), least, most);
}

json runJson(const RunRecord& r) {
    json j{
        {"run", r.id},          {"player", r.player}, {"level", r.level}, {"flow", flowName(r.flow)},    {"bike", r.bike},
        {"seconds", r.seconds}, {"falls", r.falls},   {"clean", r.clean}, {"state", stateName(r.state)}, {"submitted_at", r.submittedAt}};
    if (r.state == RunState::Refused) j["reason"] = r.reason, j["detail"] = r.detail;
    return j;
}

// httplib listens with a queue of 5 connections waiting to be accepted; past that the kernel
// drops new ones, whose clients then wait a second or more to try again. Listening again on
// the same socket, which httplib does not hand out, widens the queue (Linux takes a second
// listen() as a change of the backlog).
void widenBacklog(int port) {
    // Tries descriptor numbers one by one, past the three standard streams. On a number that is
    // closed or no socket getsockopt fails, and the loop goes on.
    for (int fd = 3; fd < 1024; ++fd) {
        int accepting = 0;
        socklen_t n = sizeof accepting;
        if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &accepting, &n) != 0 || !accepting) continue;
        sockaddr_storage at{};
        socklen_t len = sizeof at;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &len) != 0) continue;
        int bound = at.ss_family == AF_INET    ? ntohs(reinterpret_cast<sockaddr_in*>(&at)->sin_port)
                    : at.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&at)->sin6_port)
                                               : -1;
        if (bound == port) ::listen(fd, SOMAXCONN);
    }
}

constexpr int kMostPlayerRuns = 200;
constexpr std::int64_t kMostId = std::int64_t(1) << 53;

}  // namespace

// The store applies these limits while BoardApi quotes its own copy in the 429 replies, so both
// have to come from the same ApiLimits or the messages would state the wrong numbers.
AddLimits addLimitsOf(const ApiLimits& limits) {
    AddLimits out;
    out.runsPerPlayer = limits.submissionsPerPlayerMinute;
    out.runsPerAddress = limits.submissionsPerAddressMinute;
    out.playersPerAddress = limits.registrationsPerAddressMinute;
    return out;
}

BoardApi::BoardApi(BoardStore& store, ApiLimits limits, std::filesystem::path content)
    : store_(store), limits_(limits), content_(std::move(content)), server_(std::make_unique<httplib::Server>()) {
    auto& s = *server_;
    // A count of zero or less still gives one thread; a pool without threads would answer nothing.
    int threads = std::max(1, limits_.httpThreads);
    s.new_task_queue = [threads] { return new httplib::ThreadPool(std::size_t(threads)); };
    s.set_payload_max_length(limits_.mostBodyBytes);
    auto read = std::chrono::duration<double>(limits_.readSeconds);
    // Going through a double keeps fractions of a second: 0.5 becomes 500000 microseconds.
    s.set_read_timeout(std::chrono::duration_cast<std::chrono::microseconds>(read));
    s.set_write_timeout(std::chrono::duration_cast<std::chrono::microseconds>(read));
    // A kept-alive connection holds one of the request threads while it lasts: an idle one is
    // let go soon, so many clients share few threads.
    s.set_keep_alive_max_count(100);
    s.set_keep_alive_timeout(2);
    // Statuses httplib sets itself (no such path, a body too large) answer in the same JSON.
    s.set_error_handler(httplib::Server::HandlerWithResponse([this](const httplib::Request&, httplib::Response& res) {
        // httplib calls this for the handlers' own refusals too. Those have a body by now and must
        // keep it.
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        if (res.status == 413)
            refuse(res, 413, "too-large", fmt::format("a request's body is at most {} bytes", limits_.mostBodyBytes));
        else if (res.status == 404)
            refuse(res, 404, "not-found", "no such address; the API is under /api/v1 (docs/board.md)");
        else
            refuse(res, res.status, "bad-request", fmt::format("the request was refused ({})", res.status));
        return httplib::Server::HandlerResponse::Handled;
    }));
    s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr e) {
        std::string what = "unknown";
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            what = x.what();
        } catch (...) {}
        // The database's words stay in the server's log; the client learns only that it failed.
        std::fprintf(stderr, "board: a request failed: %s\n", what.c_str());
        refuse(res, 503, "unavailable", "the board could not do that just now; try again later");
    });
    routes();
}

// A std::thread destroyed while joinable ends the program, so the thread is joined before the
// members go.
BoardApi::~BoardApi() { stop(); }

// Port 0 lets the system pick one. Returns the port in use, or -1 if binding failed, in which case
// no thread was started.
int BoardApi::start(const std::string& host, int port) {
    int bound = port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
    if (bound < 0) return -1;
    // httplib already listens once bound, so widenBacklog can find the socket here, before the
    // thread begins to accept.
    widenBacklog(bound);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    return bound;
}

// May be called again, as the destructor does: after the first join the thread is no longer
// joinable.
void BoardApi::stop() {
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

void BoardApi::routes() {
    auto& s = *server_;

    s.Get("/api/v1", [](const httplib::Request&, httplib::Response& res) {
        reply(res, 200,
              json{{"game_version", sb::replay::thisGameVersion()},
                   {"build_kind", sb::replay::thisBuildKind()},
                   {"replay_format", sb::replay::kFormatVersion}});
    });

    s.Post("/api/v1/players", [this](const httplib::Request& req, httplib::Response& res) {
        // With exceptions off, broken JSON yields a discarded value and a 400; a throw would end
        // in the exception handler as a 503.
        auto body = json::parse(req.body, nullptr, false);
        if (body.is_discarded() || !body.is_object() || !body.contains("key") || !body["key"].is_string())
            return refuse(res, 400, "bad-request", R"(the body is JSON: {"key": "the player's own random key"})");
        std::string key = body["key"];
        if (std::string problem = keyProblem(key); !problem.empty()) return refuse(res, 400, "bad-key", problem);
        std::string token = newToken();
        // The store is given hashes of the key and the token. The plain token goes out in the 201
        // reply, so a key that is already known gets a 409: its token cannot be read back from the
        // hash.
        AddResult player = store_.addPlayer(sha256Hex(key), sha256Hex(token), req.remote_addr);
        if (player.added == Added::OverAddressLimit) {
            res.set_header("Retry-After", "60");
            return refuse(res, 429, "too-many",
                          fmt::format("at most {} players register from one address a minute", limits_.registrationsPerAddressMinute));
        }
        if (player.added == Added::Known)
            return refuse(res, 409, "key-taken", "that key has a token already; a player keeps the token it was given");
        reply(res, 201, json{{"player", player.id}, {"token", token}});
    });

    s.Post("/api/v1/runs", [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
        // The body as it comes, within its size and its time.
        std::string body;
        bool tooLarge = false, tooSlow = false;
        // The deadline covers the body as a whole, so a slow sender whose pieces each arrive
        // within the read timeout is still stopped at the first piece after it.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limits_.bodySeconds);
        bool whole = reader([&](const char* data, std::size_t n) {
            // Assigning inside the return raises the flag and gives httplib false, which stops the
            // reading. The size is tested before appending: a body of exactly mostReplayBytes
            // passes, one byte more does not, and body never grows past the limit.
            if (body.size() + n > limits_.mostReplayBytes) return !(tooLarge = true);
            if (std::chrono::steady_clock::now() > deadline) return !(tooSlow = true);
            body.append(data, n);
            return true;
        });
        // httplib itself stops reading a body past the largest any request may have.
        if (!whole && !tooSlow) tooLarge = true;
        if (tooLarge) return refuse(res, 413, "too-large", fmt::format("a replay is at most {} bytes", limits_.mostReplayBytes));
        if (tooSlow) return refuse(res, 408, "too-slow", fmt::format("a replay's upload takes at most {} s", limits_.bodySeconds));

        std::string token = bearerToken(req.get_header_value("Authorization"));
        if (token.empty()) return refuse(res, 401, "no-token", "a submission carries the player's token: Authorization: Bearer TOKEN");
        auto player = store_.playerOfToken(sha256Hex(token));
        if (!player) return refuse(res, 401, "bad-token", "that token is not one this board issued");

        // A view into body, not a copy, so body must stay unchanged until the bytes are copied
        // into run.replay and hashed.
        std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
        Screened screened = screenReplay(bytes, content_);
        if (screened.refusal) return reply(res, 422, json{{"error", screened.refusal->reason}, {"message", screened.refusal->detail}});
        const app::Replay& r = screened.replay;
        NewRun run;
        run.player = *player;
        run.level = r.setup.level.number();  // the board keeps the number players see
        run.flow = r.setup.flow;
        run.bike = r.setup.bike;
        // Time and falls are what the replay itself records. The run is reported as waiting at
        // first, and its rank and replay are given out once it is Verified.
        run.seconds = r.end.seconds;
        run.falls = r.end.falls;
        run.clean = cleanRide(r);
        run.gameVersion = r.start.gameVersion;
        run.buildKind = r.start.buildKind;
        run.replay.assign(bytes.begin(), bytes.end());
        run.replayHash = sha256Hex(bytes);
        run.address = req.remote_addr;
        AddResult added = store_.addRun(run);
        if (added.added == Added::OverPlayerLimit || added.added == Added::OverAddressLimit) {
            res.set_header("Retry-After", "60");
            return refuse(res, 429, "too-many",
                          added.added == Added::OverPlayerLimit
                              ? fmt::format("a player submits at most {} runs a minute", limits_.submissionsPerPlayerMinute)
                              : fmt::format("one address submits at most {} runs a minute", limits_.submissionsPerAddressMinute));
        }
        // The reply names the run already stored, so a client that lost the first answer can still
        // follow it.
        if (added.added == Added::Known)
            return reply(res, 409, json{{"error", "duplicate"}, {"message", "this replay was submitted before"}, {"run", added.id}});
        reply(res, 202, json{{"run", added.id}, {"state", "waiting"}});
    });

    s.Get(R"(/api/v1/runs/(\d{1,16}))", [this](const httplib::Request& req, httplib::Response& res) {
        auto id = wholeNumber(req.matches[1], 1, kMostId);
        auto run = id ? store_.run(*id) : std::nullopt;
        if (!run) return refuse(res, 404, "no-run", "no run has that number");
        json j = runJson(*run);
        if (run->state == RunState::Verified) {
            j["rank"] = json::object();
            // The rank is the player's standing on the board of that level and flow, looked up
            // without this run's id. A board where rankOf finds nothing is left out, so the rank
            // object may be empty.
            for (bool clean : {false, true})
                if (auto rank = store_.rankOf(run->player, run->level, run->flow, clean)) j["rank"][clean ? "clean" : "any"] = *rank;
        }
        reply(res, 200, j);
    });

    s.Get(R"(/api/v1/runs/(\d{1,16})/replay)", [this](const httplib::Request& req, httplib::Response& res) {
        auto id = wholeNumber(req.matches[1], 1, kMostId);
        auto run = id ? store_.run(*id) : std::nullopt;
        if (!run) return refuse(res, 404, "no-run", "no run has that number");
        // A 409 tells a run that exists but is not verified from a number no run has.
        if (run->state != RunState::Verified)
            return refuse(res, 409, "not-verified",
                          fmt::format("run {} is {}; only verified runs give their replay", *id, stateName(run->state)));
        auto bytes = store_.replayOf(*id);
        res.set_content(std::string(bytes->begin(), bytes->end()), "application/octet-stream");
    });

    s.Get(R"(/api/v1/boards/(\d{1,4})/([a-z]{1,16})/([a-z]{1,8}))", [this](const httplib::Request& req, httplib::Response& res) {
        auto level = wholeNumber(req.matches[1], 1, 1000);
        int flow = flowOf(req.matches[2]);
        std::string kind = req.matches[3];
        if (!level || flow < 0 || (kind != "any" && kind != "clean"))
            return refuse(res, 404, "no-board", "a board is /api/v1/boards/LEVEL/controller|rider/any|clean");
        // Values out of range are refused, not clamped: limit=101 is a 400, while a missing limit
        // means 20.
        auto most = queryNumber(req, "limit", 20, 1, 100);
        auto skip = queryNumber(req, "offset", 0, 0, 1000000);
        if (!most || !skip) return refuse(res, 400, "bad-request", "limit is 1 to 100, offset 0 or more");
        json entries = json::array();
        for (const BoardEntry& e : store_.board(int(*level), flow, kind == "clean", int(*most), int(*skip)))
            entries.push_back(
                {{"rank", e.rank}, {"run", e.run}, {"player", e.player}, {"bike", e.bike}, {"seconds", e.seconds}, {"falls", e.falls}});
        reply(res, 200, json{{"level", *level}, {"flow", flowName(flow)}, {"kind", kind}, {"entries", entries}});
    });

    s.Get(R"(/api/v1/players/(\d{1,16})/runs)", [this](const httplib::Request& req, httplib::Response& res) {
        auto id = wholeNumber(req.matches[1], 1, kMostId);
        // A player without runs gets a 200 with empty lists; the 404 is for an id the store does
        // not know.
        if (!id || !store_.playerExists(*id)) return refuse(res, 404, "no-player", "no player has that number");
        json runs = json::array(), ranks = json::array();
        // Several verified runs on one board collapse into one pair, so three on level 3 as rider
        // give one rank entry, and the set orders the entries by level, then flow. The boards come
        // from the runs fetched here, at most kMostPlayerRuns.
        std::set<std::pair<int, int>> boards;
        for (const RunRecord& r : store_.runsOf(*id, kMostPlayerRuns)) {
            runs.push_back(runJson(r));
            if (r.state == RunState::Verified) boards.insert({r.level, r.flow});
        }
        for (auto [level, flow] : boards) {
            json j{{"level", level}, {"flow", flowName(flow)}};
            for (bool clean : {false, true})
                if (auto rank = store_.rankOf(*id, level, flow, clean)) j[clean ? "clean" : "any"] = *rank;
            ranks.push_back(j);
        }
        reply(res, 200, json{{"player", *id}, {"runs", runs}, {"ranks", ranks}});
    });
}

}  // namespace board
