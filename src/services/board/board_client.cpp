/*
 * Exchanges runs, standings and replays with the board on a worker thread, so that the game's
 * calls mostly queue work or copy results; fetchWorldBest() alone asks on the caller's thread.
 * submit(), want() and wantWorldReplay() record a request, raise nudged_ and wake work(), which
 * runs its steps in a fixed order and ends a round at the first failure. Requests are made without
 * mutex_, which is taken afterwards to store the outcome. Unsent runs, the identity and the
 * standings are kept as files, so the next start carries on from them.
 */
#include "services/board/board_client.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/appservices/http_connection.h"
#include "platform/core/log.h"
#include "services/board/private_files.h"

namespace game {

namespace {

constexpr std::size_t kKeyBytes = 32;         // 192 random bits as 32 URL-safe characters
constexpr double kStandingEverySeconds = 60;  // a standing is read again at most this often
constexpr double kAwaitEverySeconds = 1;      // how often a run the board took is asked after
constexpr std::size_t kMostReplyBytes = 1 << 20;

double steadySeconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

const char* flowName(int flow) { return flow == 1 ? "rider" : "controller"; }
int flowOf(const std::string& name) { return name == "rider" ? 1 : 0; }

// Minutes, then seconds padded to five characters: for 83.456, whole is 83, the minutes are 83 /
// 60 = 1 and the rest is 83.456 - 60 = 23.456, giving 1:23.46. For 65.2 the result is 1:05.20.
std::string clock(double seconds) {
    int whole = static_cast<int>(seconds);
    return fmt::format("{}:{:05.2f}", whole / 60, seconds - whole / 60 * 60);
}

struct Reply {
    int status = 0;  // 0: no answer
    std::string body;
    std::string error;  // why there was no answer
    // Parses without exceptions: a body that is not JSON gives a discarded value, for which
    // is_object() is false. Callers test that before they read a field, since value() throws on
    // anything but an object.
    nlohmann::json json() const { return nlohmann::json::parse(body, nullptr, false); }
};

}  // namespace

// One keep-alive connection to the board with the client's time-outs; stop() ends a request
// under way from another thread.
class BoardClient::Connection {
public:
    explicit Connection(const std::string& address) {
        auto schemeEnd = address.find("://");
        // The search starts past the three characters of the scheme's separator, so the slash
        // found is the one that opens the path. A path of /board/ gives the base_ /board, which
        // goes in front of each request path.
        auto pathStart = address.find('/', schemeEnd + 3);
        std::string origin = pathStart == std::string::npos ? address : address.substr(0, pathStart);
        base_ = pathStart == std::string::npos ? std::string() : address.substr(pathStart);
        while (!base_.empty() && base_.back() == '/') base_.pop_back();
        client_ = sb::openHttpConnection(origin, {kConnectSeconds, kReplySeconds, kReplySeconds, true}, unreachable_);
    }
    bool valid() const { return client_ && client_->valid(); }
    // Why valid() is false: the HTTP module missing, or an address it cannot reach.
    std::string whyInvalid() const { return client_ ? "is not an address this client can reach" : "cannot be reached: " + unreachable_; }
    void stop() {
        if (client_) client_->stop();
    }

    Reply get(const std::string& path) { return replyOf(client_->get(base_ + path, headers())); }
    Reply post(const std::string& path, const std::string& body, const char* type) {
        return replyOf(client_->post(base_ + path, headers(), body, type));
    }
    void setToken(const std::string& token) { token_ = token; }

private:
    sb::HttpHeaders headers() const {
        sb::HttpHeaders h;
        if (!token_.empty()) h.emplace_back("Authorization", "Bearer " + token_);
        return h;
    }
    static Reply replyOf(sb::HttpAnswer a) {
        Reply out;
        out.status = a.status;
        out.error = std::move(a.error);
        // A body over 1,048,576 bytes is left out but the status stays, so json() then gives no
        // object.
        if (a.body.size() <= kMostReplyBytes) out.body = std::move(a.body);
        return out;
    }
    std::unique_ptr<sb::HttpConnection> client_;
    std::string unreachable_;
    std::string base_, token_;
};

BoardClient::BoardClient(std::string address, std::filesystem::path dataFolder)
    : address_(std::move(address)), dataFolder_(std::move(dataFolder)) {
    // The kept state is loaded before the thread starts, so the first round already sees the old
    // key, token, standings and awaited runs.
    loadKept();
    worker_ = std::thread([this] { work(); });
}

BoardClient::~BoardClient() {
    {
        // live_ is read under the mutex because work() clears it under the same mutex before its
        // connection dies. The flag is set before stop(), so a worker whose request was cut off
        // finds stopping_ true and leaves instead of waiting for a retry.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        if (live_) live_->stop();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void BoardClient::loadKept() {
    std::lock_guard lock(mutex_);
    if (auto text = readPrivateFile(folder() / "identity.json")) {
        auto j = nlohmann::json::parse(*text, nullptr, false);
        if (j.is_object()) {
            // A key without a token means that no token was kept after a registration was begun;
            // ensureRegistered() then sends the same key again.
            key_ = j.value("key", "");
            token_ = j.value("token", "");
            player_ = j.value("player", std::int64_t(0));
        } else {
            sb::Log::error("The board identity file " + (folder() / "identity.json").string() + " is damaged; a new player is made");
        }
    }
    progress_.registered = !token_.empty();
    if (auto text = readPrivateFile(folder() / "standings.json")) {
        auto j = nlohmann::json::parse(*text, nullptr, false);
        if (!j.is_object()) return;
        for (const auto& s : j.value("standings", nlohmann::json::array())) {
            if (!s.is_object()) continue;
            BoardStanding b;
            b.worldBestSeconds = s.value("worldBest", 0.0);
            b.worldBestRun = s.value("worldBestRun", std::int64_t(0));
            b.rank = s.value("rank", 0);
            b.cleanRank = s.value("cleanRank", 0);
            standings_[{s.value("level", 0), s.value("flow", 0)}] = b;
        }
        for (const auto& a : j.value("awaiting", nlohmann::json::array()))
            if (a.is_object()) awaited_.push_back({a.value("run", std::int64_t(0)), a.value("level", 0), a.value("flow", 0)});
    }
}

void BoardClient::keepStandings() {
    nlohmann::json j;
    {
        // The JSON is a snapshot made under the lock; the file is written after the lock is
        // released, so the game's calls do not wait for the disk.
        std::lock_guard lock(mutex_);
        if (!dirty_) return;
        dirty_ = false;
        j = standingsJson();
    }
    if (std::string problem = writePrivateFile(folder() / "standings.json", j.dump(1) + "\n"); !problem.empty())
        sb::Log::error("The board standings: " + problem);
}

// The caller holds mutex_, as this reads both containers without locking. loadKept() reads the
// same field names, so the two must change together.
nlohmann::json BoardClient::standingsJson() const {
    nlohmann::json j{{"standings", nlohmann::json::array()}, {"awaiting", nlohmann::json::array()}};
    for (const auto& [at, s] : standings_)
        j["standings"].push_back({{"level", at.first},
                                  {"flow", at.second},
                                  {"worldBest", s.worldBestSeconds},
                                  {"worldBestRun", s.worldBestRun},
                                  {"rank", s.rank},
                                  {"cleanRank", s.cleanRank}});
    for (const Awaited& a : awaited_) j["awaiting"].push_back({{"run", a.run}, {"level", a.level}, {"flow", a.flow}});
    return j;
}

void BoardClient::submit(const std::vector<std::uint8_t>& replay, int level, int flow) {
    // The time in milliseconds tells runs of the same level and flow apart. sendPending() reads
    // the level and flow back from this name, so its pattern must keep to the same form: level 7
    // in the rider flow gives level-07-rider- followed by the time.
    auto now = std::chrono::system_clock::now().time_since_epoch();
    std::string name = fmt::format("level-{:02}-{}-{}.sbreplay", level, flowName(flow),
                                   std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    // On disk before anything is sent: a game closed now sends it on its next start.
    if (std::string problem = writePrivateFile(folder() / "pending" / name, std::string(replay.begin(), replay.end())); !problem.empty()) {
        sb::Log::error("The best run is not queued for the board: " + problem);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        nudged_ = true;
        progress_.settled = false;
        // The standing is queued here without the 60-second limit, and forgetting the last read
        // lets want() through as well until the next one.
        wanted_.insert({level, flow});
        lastRead_.erase({level, flow});
    }
    wake_.notify_all();
}

void BoardClient::want(int level, int flow) {
    {
        std::lock_guard lock(mutex_);
        // A standing read at 100 s is not asked for at 130 s, as 30 is below 60, but it is at 160
        // s. One that is already queued returns below without a second nudge.
        auto read = lastRead_.find({level, flow});
        if (read != lastRead_.end() && steadySeconds() - read->second < kStandingEverySeconds) return;
        if (!wanted_.insert({level, flow}).second) return;
        nudged_ = true;
        progress_.settled = false;
    }
    wake_.notify_all();
}

std::map<std::pair<int, int>, BoardStanding> BoardClient::standings() const {
    std::lock_guard lock(mutex_);
    return standings_;
}

std::optional<BoardStanding> BoardClient::standing(int level, int flow) const {
    std::lock_guard lock(mutex_);
    auto s = standings_.find({level, flow});
    if (s == standings_.end()) return std::nullopt;
    return s->second;
}

BoardProgress BoardClient::progress() const {
    BoardProgress p;
    {
        std::lock_guard lock(mutex_);
        p = progress_;
        p.awaiting = static_cast<int>(awaited_.size());
    }
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder() / "pending", ec))
        if (e.path().extension() == ".sbreplay") ++p.pending;
    return p;
}

// Takes no lock, since work() calls it with mutex_ held.
bool BoardClient::anyPending() const {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder() / "pending", ec))
        if (e.path().extension() == ".sbreplay") return true;
    return false;
}

bool BoardClient::ensureRegistered(Connection& http) {
    std::string key;
    {
        std::lock_guard lock(mutex_);
        if (!token_.empty()) {
            http.setToken(token_);
            return true;
        }
        // A key left from an earlier attempt is used again. If the random source fails, key_ stays
        // empty and the next round tries anew.
        if (key_.empty()) key_ = secureRandomText(kKeyBytes);
        key = key_;
    }
    if (key.empty()) {
        std::lock_guard lock(mutex_);
        progress_.lastProblem = "the system's random source could not be read for a player key";
        return false;
    }
    // Kept before it is sent: a key the board may have registered is never lost.
    writePrivateFile(folder() / "identity.json", nlohmann::json{{"key", key}}.dump() + "\n");
    Reply r = http.post("/api/v1/players", nlohmann::json{{"key", key}}.dump(), "application/json");
    auto j = r.json();
    std::lock_guard lock(mutex_);
    if (r.status == 201 && j.is_object() && j.contains("token") && j["token"].is_string()) {
        token_ = j["token"].get<std::string>();
        player_ = j.value("player", std::int64_t(0));
        http.setToken(token_);
        progress_.registered = true;
        progress_.lastProblem.clear();
        if (std::string problem = writePrivateFile(folder() / "identity.json",
                                                   nlohmann::json{{"key", key_}, {"player", player_}, {"token", token_}}.dump() + "\n");
            !problem.empty())
            sb::Log::error("The board identity: " + problem);
        return true;
    }
    // A key the board has (it answered before we heard) gives no token again: a new player.
    if (r.status == 409) key_.clear();
    progress_.lastProblem = r.status ? fmt::format("registering with {}: status {} {}", address_, r.status, r.body)
                                     : fmt::format("registering with {}: {}", address_, r.error);
    return false;
}

// Sends the files one at a time and returns false when the rest should wait for a later round. A
// file stays in pending until the board has taken it or refused it for good.
bool BoardClient::sendPending(Connection& http) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder() / "pending", ec))
        if (e.is_regular_file(ec) && e.path().extension() == ".sbreplay") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::optional<std::string> bytes = readPrivateFile(file);
        if (!bytes) continue;
        std::string name = file.filename().string();
        int level = 0;
        char flow[16] = {};
        // From a name that begins level-07-rider- this takes level 7 and flow rider. The width of
        // 15 leaves room in flow[16] for the closing zero.
        std::sscanf(name.c_str(), "level-%d-%15[a-z]-", &level, flow);
        Reply r = http.post("/api/v1/runs", *bytes, "application/octet-stream");
        auto j = r.json();
        std::lock_guard lock(mutex_);
        // A duplicate counts as taken: the board already has the run, so it is followed and its
        // file removed just as after a first send.
        if (r.status == 202 || (r.status == 409 && j.is_object() && j.value("error", "") == "duplicate")) {
            std::int64_t run = j.is_object() ? j.value("run", std::int64_t(0)) : 0;
            if (run > 0) awaited_.push_back({run, level, flowOf(flow)});
            dirty_ = true;
            std::filesystem::remove(file, ec);
            ++progress_.sent;
            progress_.lastProblem.clear();
            continue;
        }
        if (r.status == 401) {  // a board that no longer knows the token (a new database): a new player
            token_.clear();
            key_.clear();
            http.setToken({});
            progress_.registered = false;
            progress_.lastProblem = "the board did not know the player's token; registering again";
            return false;
        }
        // No answer, a time-out, too many requests and server errors may pass, so the file stays
        // and the round ends; work() then waits before the next try. Other statuses go on to the
        // refusal below, where one bad file does not hold up those after it.
        bool later = r.status == 0 || r.status == 408 || r.status == 429 || r.status >= 500;
        if (later) {
            progress_.lastProblem = r.status ? fmt::format("sending {}: status {}", name, r.status)
                                             : fmt::format("sending {} to {}: {}", name, address_, r.error);
            return false;
        }
        // Refused for good (too large, damaged, another version...): kept aside with the reason.
        std::string why = j.is_object() ? j.value("error", "") + ": " + j.value("message", "") : r.body;
        sb::Log::info(fmt::format("The board refused the run {}: {} (status {})", name, why, r.status));
        std::filesystem::create_directories(folder() / "refused", ec);
        std::filesystem::rename(file, folder() / "refused" / name, ec);
        ++progress_.refused;
    }
    return true;
}

bool BoardClient::checkAwaited(Connection& http) {
    std::vector<Awaited> runs;
    {
        // A copy is walked because no lock is held during the requests and awaited_ loses entries
        // on the way. An entry is removed as soon as its outcome is known, so a failure later in
        // the list does not undo it.
        std::lock_guard lock(mutex_);
        runs = awaited_;
    }
    for (const Awaited& a : runs) {
        Reply r = http.get(fmt::format("/api/v1/runs/{}", a.run));
        auto j = r.json();
        if (r.status == 0 || r.status >= 500) {
            std::lock_guard lock(mutex_);
            progress_.lastProblem = fmt::format("asking after run {}: {}", a.run, r.status ? std::to_string(r.status) : r.error);
            return false;
        }
        std::string state = r.status == 200 && j.is_object() ? j.value("state", "") : "gone";
        // The run stays in awaited_, which makes work() ask again after a second.
        if (state == "waiting" || state == "verifying") continue;
        std::lock_guard lock(mutex_);
        std::erase_if(awaited_, [&](const Awaited& b) { return b.run == a.run; });
        if (state == "verified") {
            // The standing may have been read before this run was verified. It is queued again
            // here, and refreshStandings(), the next step of the round, picks it up.
            wanted_.insert({a.level, a.flow});
            lastRead_.erase({a.level, a.flow});
        } else {
            ++progress_.refused;
            sb::Log::info(fmt::format("The board refused run {} of level {}: {} {}", a.run, a.level,
                                      j.is_object() ? j.value("reason", "") : "", j.is_object() ? j.value("detail", "") : r.body));
        }
        dirty_ = true;
    }
    return true;
}

bool BoardClient::refreshStandings(Connection& http) {
    std::set<std::pair<int, int>> wanted;
    std::int64_t player = 0;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole set leaves an empty one for requests that arrive during the reads. On a
        // failure the unread entries are merged back, and one asked for again in the meantime is
        // not doubled.
        wanted.swap(wanted_);
        player = player_;
    }
    if (wanted.empty()) return true;
    std::map<std::pair<int, int>, std::pair<int, int>> ranks;
    if (player > 0) {
        Reply r = http.get(fmt::format("/api/v1/players/{}/runs", player));
        auto j = r.json();
        if (r.status == 0 || r.status >= 500) {  // the ranks known stay as they were
            std::lock_guard lock(mutex_);
            wanted_.insert(wanted.begin(), wanted.end());
            progress_.lastProblem = fmt::format("reading the player's ranks: {}", r.status ? std::to_string(r.status) : r.error);
            return false;
        }
        if (r.status == 200 && j.is_object())
            for (const auto& k : j.value("ranks", nlohmann::json::array()))
                if (k.is_object()) ranks[{k.value("level", 0), flowOf(k.value("flow", ""))}] = {k.value("any", 0), k.value("clean", 0)};
    }
    // Every level the player is ranked on is read too, so that the level list knows them all.
    {
        std::lock_guard lock(mutex_);
        for (const auto& [at, rank] : ranks)
            if (!standings_.count(at)) wanted.insert(at);
    }
    // An entry is erased once its turn is through, also after continue, so on a failure wanted
    // holds just the unread ones. If the second of three fails, the first is done and two go back.
    for (auto it = wanted.begin(); it != wanted.end(); it = wanted.erase(it)) {
        auto [level, flow] = *it;
        Reply r = http.get(fmt::format("/api/v1/boards/{}/{}/any?limit=1", level, flowName(flow)));
        auto j = r.json();
        if (r.status == 0 || r.status >= 500) {
            std::lock_guard lock(mutex_);
            wanted_.insert(wanted.begin(), wanted.end());  // tried again with the next round
            progress_.lastProblem = fmt::format("reading the board of level {}: {}", level, r.status ? std::to_string(r.status) : r.error);
            return false;
        }
        BoardStanding s;
        if (r.status == 200 && j.is_object())
            if (auto entries = j.value("entries", nlohmann::json::array()); !entries.empty() && entries[0].is_object()) {
                s.worldBestSeconds = entries[0].value("seconds", 0.0);
                s.worldBestRun = entries[0].value("run", std::int64_t(0));
            }
        // Without a rank both numbers stay 0, which the text functions below leave out.
        if (auto k = ranks.find({level, flow}); k != ranks.end()) std::tie(s.rank, s.cleanRank) = k->second;
        std::lock_guard lock(mutex_);
        lastRead_[{level, flow}] = steadySeconds();
        // With no verified run on the board and nothing kept, the read time is noted but no entry
        // is made, so standing() still finds none for the level.
        if (s.worldBestRun == 0 && !standings_.count({level, flow})) continue;
        standings_[{level, flow}] = s;
        standingsChanged_.fetch_add(1, std::memory_order_release);
        dirty_ = true;
    }
    return true;
}

void BoardClient::work() {
    Connection http(address_);
    {
        std::lock_guard lock(mutex_);
        if (!http.valid()) {
            progress_.lastProblem = address_ + " " + http.whyInvalid();
            // An unusable address ends the thread: queued runs stay on disk, and progress() tells
            // why.
            return;
        }
        live_ = &http;
        // What the board says of the levels the player has runs on, from the start.
        if (player_ > 0)
            for (const auto& [at, s] : standings_) wanted_.insert(at);
    }
    double retry = 0;  // the wait after the last failure; 0 after a success
    while (true) {
        // A ghost for the ride about to start comes first: it is wanted before the ride begins.
        bool ok = fetchWorldReplays(http) && ensureRegistered(http) && sendPending(http) && checkAwaited(http) && refreshStandings(http);
        keepStandings();
        {
            std::lock_guard lock(mutex_);
            // nudged_ is part of the test because a request may have arrived while the round was
            // running.
            progress_.settled = ok && awaited_.empty() && wanted_.empty() && replaysWanted_.empty() && !nudged_ && !anyPending();
        }
        // The first failure turns 0 * 2 into kFirstRetrySeconds, and later ones double the wait up
        // to kMostRetrySeconds. With limits of 5 and 60, for example, the waits would be 5, 10,
        // 20, 40 and then 60.
        retry = ok ? 0 : std::clamp(retry * 2, kFirstRetrySeconds, kMostRetrySeconds);
        std::unique_lock lock(mutex_);
        if (stopping_) break;
        double wait = !ok ? retry : !awaited_.empty() ? kAwaitEverySeconds : kMostRetrySeconds;
        // A failure waits out its time even for a new ride's nudge; otherwise new work goes at once.
        wake_.wait_for(lock, std::chrono::duration<double>(wait), [&] { return stopping_ || (ok && nudged_); });
        if (stopping_) break;
        // Cleared under the lock, before the next round takes the queues: a request made from here
        // on raises it again and is not missed.
        nudged_ = false;
    }
    std::lock_guard lock(mutex_);
    // This lock is released before http is destroyed, so the destructor cannot call stop() on a
    // dead connection.
    live_ = nullptr;
}

// Level 3, flow 1, a best of 83.456 and ranks 4 and 2 give "level 3 rider: world best 1:23.46, you
// #4 (clean #2)". A rank of 0 drops its part.
std::string describeStanding(int level, int flow, const BoardStanding& s) {
    std::string line = fmt::format("level {} {}: ", level, flowName(flow));
    line += s.worldBestRun ? "world best " + clock(s.worldBestSeconds) : std::string("no verified run yet");
    if (s.rank) line += fmt::format(", you #{}", s.rank);
    if (s.cleanRank) line += fmt::format(" (clean #{})", s.cleanRank);
    return line;
}

// With a best of 83.456 and rank 4, the compact row is "WR 1:23.46  #4" and the full one "WORLD
// 1:23.46  YOU #4". The gap is left out when there is no time, and with neither the row is empty.
std::string standingRow(const BoardStanding& s, bool compact) {
    std::string row = s.worldBestRun ? (compact ? "WR " : "WORLD ") + clock(s.worldBestSeconds) : std::string();
    if (s.rank) row += fmt::format("{}{}#{}", row.empty() ? "" : "  ", compact ? "" : "YOU ", s.rank);
    return row;
}

// Asks for the top entry first and downloads its replay only if that run is not the one in have.
// Without a result, problem says why and reached tells two cases apart: false for no answer or a
// status of 500 and up, where asking again may help, and true for any other answer.
std::optional<BoardClient::FetchedRun> BoardClient::fetchBest(Connection& http, int level, int flow, std::int64_t have,
                                                              std::string& problem, bool& reached) {
    reached = true;
    Reply r = http.get(fmt::format("/api/v1/boards/{}/{}/any?limit=1", level, flowName(flow)));
    auto j = r.json();
    if (r.status != 200 || !j.is_object()) {
        reached = r.status != 0 && r.status < 500;
        problem = r.status ? fmt::format("the board answered {} for level {}", r.status, level) : r.error;
        return std::nullopt;
    }
    auto entries = j.value("entries", nlohmann::json::array());
    if (entries.empty() || !entries[0].is_object()) {
        problem = fmt::format("the board has no verified run of level {} ({}) yet", level, flowName(flow));
        return std::nullopt;
    }
    FetchedRun best;
    best.run = entries[0].value("run", std::int64_t(0));
    if (best.run <= 0) {
        problem = fmt::format("the board's answer for level {} names no run", level);
        return std::nullopt;
    }
    if (best.run == have) {
        problem = fmt::format("the world best of level {} ({}) is the one kept", level, flowName(flow));
        return std::nullopt;
    }
    Reply replay = http.get(fmt::format("/api/v1/runs/{}/replay", best.run));
    if (replay.status != 200) {
        reached = replay.status != 0 && replay.status < 500;
        problem = replay.status ? fmt::format("the board answered {} for run {}'s replay", replay.status, best.run) : replay.error;
        return std::nullopt;
    }
    best.bytes.assign(replay.body.begin(), replay.body.end());
    return best;
}

// Blocks the caller while it asks through a connection of its own, without a token and without
// touching the queues. The 0 for have matches no run, since fetchBest() turns away run numbers of
// 0 or less first.
std::optional<BoardClient::FetchedRun> BoardClient::fetchWorldBest(const std::string& address, int level, int flow, std::string& problem) {
    Connection http(address);
    if (!http.valid()) {
        problem = address + " " + http.whyInvalid();
        return std::nullopt;
    }
    bool reached = false;
    return fetchBest(http, level, flow, 0, problem, reached);
}

void BoardClient::wantWorldReplay(int level, int flow, std::int64_t have) {
    {
        std::lock_guard lock(mutex_);
        // A newer request for the same level and flow replaces the older one's have.
        replaysWanted_[{level, flow}] = have;
        nudged_ = true;
        progress_.settled = false;
    }
    wake_.notify_all();
}

std::optional<BoardClient::FetchedRun> BoardClient::takeWorldReplay(int level, int flow) {
    std::lock_guard lock(mutex_);
    auto fetched = replaysFetched_.find({level, flow});
    if (fetched == replaysFetched_.end()) return std::nullopt;
    // Handed over once: the entry is moved out and erased, so a second call gets nothing until
    // another fetch succeeds.
    FetchedRun run = std::move(fetched->second);
    replaysFetched_.erase(fetched);
    return run;
}

// Returns true also when the board had nothing new, so a level without a verified run does not
// hold up the steps that follow in the round.
bool BoardClient::fetchWorldReplays(Connection& http) {
    std::map<std::pair<int, int>, std::int64_t> wanted;
    {
        std::lock_guard lock(mutex_);
        wanted.swap(replaysWanted_);
    }
    for (const auto& [at, have] : wanted) {
        std::string problem;
        bool reached = true;
        std::optional<FetchedRun> best = fetchBest(http, at.first, at.second, have, problem, reached);
        std::lock_guard lock(mutex_);
        if (best) {
            replaysFetched_[at] = std::move(*best);
            continue;
        }
        if (reached) continue;  // nothing new: the kept ghost (or none) stays
        // No answer: asked again with the next round, unless the asker has asked since.
        for (const auto& [later, run] : wanted)
            if (!replaysWanted_.count(later) && !replaysFetched_.count(later)) replaysWanted_[later] = run;
        progress_.lastProblem = "fetching the world best's replay: " + problem;
        return false;
    }
    return true;
}

}  // namespace game
