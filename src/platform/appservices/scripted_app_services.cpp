/*
 * Plays the app services from a script and logs the calls made on them. A fetch ends at once or is
 * held until the test ends it, and both ways go through endFetch. The configuration moves in two
 * steps, from `server` to the fetched document when a fetch succeeds and then to the active one on
 * activate()'s main-thread turn. Token and message handlers share one id counter.
 */
#include "platform/appservices/scripted_app_services.h"

#include <algorithm>

#include <fmt/format.h>

namespace sb {

ScriptedAppServices::ScriptedAppServices(std::shared_ptr<TaskQueues> queues) : queues_(std::move(queues)) {}

Task<DependencyStatus> ScriptedAppServices::checkDependencies() {
    calls.add("checkDependencies");
    return TaskSource<DependencyStatus>::completed(queues_, dependencies);
}

AppHandle ScriptedAppServices::defaultApp() {
    calls.add("defaultApp");
    return AppHandle{"[DEFAULT]", "scripted"};
}

Task<void> ScriptedAppServices::setDefaults(const std::map<std::string, RemoteDefault>& defaults) {
    std::string list;
    // The map iterates in key order, so the logged text does not depend on the order in which the
    // defaults were added.
    for (auto& [k, v] : defaults) list += (list.empty() ? "" : ", ") + k + "=" + defaultText(v);
    calls.add(fmt::format("setDefaults({})", list));
    documents.setDefaults(defaults);
    TaskSource<void> s(queues_);
    s.complete();
    return s.task();
}

Task<void> ScriptedAppServices::fetch(double cacheAgeSeconds) {
    // The cache age is only logged: no fetch is skipped because of it.
    calls.add(fmt::format("fetch({})", cacheAgeSeconds));
    TaskSource<void> s(queues_);
    if (fetchEnd == FetchEnd::Held) {
        info_.lastFetchStatus = FetchStatus::Pending;
        heldFetches_.push_back(s);
    } else {
        endFetch(s, fetchEnd);
    }
    return s.task();
}

void ScriptedAppServices::endFetch(TaskSource<void>& source, FetchEnd how) {
    info_ = infoAfterFetch;
    // The information and the document are in place before the task ends, so whoever waits on it
    // finds both. A Completed end with a Failure status stores nothing, as a task may complete
    // although its fetch failed.
    if (how == FetchEnd::Completed && info_.lastFetchStatus == FetchStatus::Success) documents.setFetched(server);
    switch (how) {
        case FetchEnd::Completed:
            source.complete();
            break;
        case FetchEnd::Faulted:
            source.fault("scripted fetch fault");
            break;
        case FetchEnd::Canceled:
            source.cancel();
            break;
        case FetchEnd::Held:
            break;
    }
}

void ScriptedAppServices::finishHeldFetches(FetchEnd how) {
    // The list is emptied before any task ends, so a fetch that is held in response joins a fresh
    // list and not the one being walked.
    auto held = std::move(heldFetches_);
    heldFetches_.clear();
    for (auto& s : held) endFetch(s, how);
}

Task<bool> ScriptedAppServices::activate() {
    calls.add("activate");
    // Like the real service, the swap happens later: the main thread's next turn.
    TaskSource<bool> done(queues_);
    // The document is swapped in that turn, so reads until then give the old values. `this` is
    // captured bare and must still be alive when the turn comes.
    queues_->postMain([this, done]() mutable { done.complete(documents.activateFetched()); });
    return done.task();
}

int ScriptedAppServices::addTokenReceived(TokenHandler handler) {
    calls.add("addTokenReceived");
    // Ids run across both lists: a token handler given 1 is followed by a message handler given 2.
    // That lets remove() search both lists by id alone.
    tokenHandlers_.emplace_back(nextHandler_, std::move(handler));
    return nextHandler_++;
}

int ScriptedAppServices::addMessageReceived(MessageHandler handler) {
    calls.add("addMessageReceived");
    messageHandlers_.emplace_back(nextHandler_, std::move(handler));
    return nextHandler_++;
}

void ScriptedAppServices::remove(int id) {
    std::erase_if(tokenHandlers_, [id](auto& h) { return h.first == id; });
    std::erase_if(messageHandlers_, [id](auto& h) { return h.first == id; });
}

void ScriptedAppServices::sendToken(const std::string& token) {
    // Walks a copy, so a handler may add or remove handlers while it runs; one removed midway
    // still gets this token.
    auto handlers = tokenHandlers_;
    for (auto& [id, h] : handlers) h(*this, token);
}

void ScriptedAppServices::sendMessage(const PushMessage& message) {
    auto handlers = messageHandlers_;
    for (auto& [id, h] : handlers) h(*this, message);
}

void ScriptedAppServices::setCollectionEnabled(bool enabled) {
    calls.add(fmt::format("setAnalyticsCollection({})", enabled));
    analyticsEnabled = enabled;
    // Stored after the flag, so a reader on another thread that has just seen the flag change may
    // still find the former id.
    analyticsThread = std::this_thread::get_id();
}

}  // namespace sb
