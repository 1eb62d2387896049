/*
 * Logs each service event, appends it to the analytics file as a line of JSON and keeps it in
 * memory. The three level calls meet in NotifyLevel, which hands a Call to Record; Record formats
 * the line, passes it to Append and then keeps the Call, whether or not the write worked. The
 * ready announcement comes from Update, which needs Initialize first and an open gate.
 */
#include "engine/services/GameServices.h"

#include "engine/log/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <system_error>

namespace engine {

namespace {
constexpr size_t RecordsRoom = 64;  // a long session's levels
}  // namespace

// Only stores the path: the file is opened by the first Append. The reserve keeps the first 64
// records from growing the vector during play.
GameServices::GameServices(std::filesystem::path analyticsFile) : _analyticsFile(std::move(analyticsFile)) {
    _records.reserve(RecordsRoom);
}

// Handles count up from 1, so removing an old handle a second time leaves later listeners alone.
int GameServices::AddOnReadyListener(std::function<void()> listener) {
    int handle = _nextHandle++;
    _listeners.emplace_back(handle, std::move(listener));
    return handle;
}

void GameServices::RemoveOnReadyListener(int handle) {
    std::erase_if(_listeners, [handle](const auto& entry) { return entry.first == handle; });
}

void GameServices::Initialize() {
    _initialized = true;
    LogInfo("GameServices: initialize");
    Record({"initialize", false, 0, {}});
}

void GameServices::SetReadyGate(std::function<bool()> gate) { _gate = std::move(gate); }

void GameServices::Update() {
    // The gate is asked only between Initialize and the announcement, because the tests before it
    // end the expression first.
    if (!_initialized || _readyAnnounced || (_gate && !_gate())) return;
    // Set before the listeners run, so that a listener calling Update cannot announce a second
    // time.
    _readyAnnounced = true;
    LogInfo("GameServices: ready");
    Record({"ready", false, 0, {}});
    // Listeners may add or remove listeners: walk a copy, skipping the ones removed meanwhile.
    auto listeners = _listeners;
    for (auto& [handle, listener] : listeners) {
        bool stillRegistered = std::any_of(_listeners.begin(), _listeners.end(),
                                           [handle = handle](const auto& entry) { return entry.first == handle; });
        if (stillRegistered) listener();
    }
}

void GameServices::NotifyLevelStarted(std::int64_t level, std::function<void()> onComplete, std::string customText) {
    NotifyLevel("level_started", level, onComplete, std::move(customText));
}

void GameServices::NotifyLevelCompleted(std::int64_t level, std::function<void()> onComplete,
                                        std::string customText) {
    NotifyLevel("level_completed", level, onComplete, std::move(customText));
}

void GameServices::NotifyLevelFailed(std::int64_t level, std::function<void()> onComplete, std::string customText) {
    NotifyLevel("level_failed", level, onComplete, std::move(customText));
}

void GameServices::NotifyLevel(std::string_view event, std::int64_t level,
                               const std::function<void()>& onComplete, std::string customText) {
    // The part after the underscore: "level_failed" gives "failed". A name without one would be
    // kept whole, as npos + 1 wraps to 0.
    const std::string_view outcome = event.substr(event.find('_') + 1);
    if (customText.empty()) LogInfo("GameServices: level {} {}", level, outcome);
    else LogInfo("GameServices: level {} {} (\"{}\")", level, outcome, customText);
    Record({event, true, level, std::move(customText)});
    // Runs after Record, so a callback that reads Calls() finds this event there.
    if (onComplete) onComplete();
}

void GameServices::Record(Call call) {
    fmt::memory_buffer line;
    // A doubled brace is fmt's escape for a single one. Level 3 started without text ends up as
    // {"event":"level_started","level":3} and a newline.
    fmt::format_to(std::back_inserter(line), R"({{"event":"{}")", call.event);
    if (call.hasLevel) fmt::format_to(std::back_inserter(line), R"(,"level":{})", call.level);
    // Free text needs JSON's escapes; the game's own calls carry none.
    if (!call.customText.empty())
        fmt::format_to(std::back_inserter(line), R"(,"customText":{})",
                       nlohmann::json(call.customText).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    fmt::format_to(std::back_inserter(line), "}}\n");
    Append(std::string_view(line.data(), line.size()));
    // Moved only now, because the line above was formatted from the same call.
    _records.push_back(std::move(call));
}

const std::vector<nlohmann::json>& GameServices::Calls() const {
    // The size of _calls marks the first record not yet converted: with 5 records and 3 converted,
    // only indices 3 and 4 are turned into JSON.
    for (size_t i = _calls.size(); i < _records.size(); ++i) {
        const Call& call = _records[i];
        nlohmann::json& json = _calls.emplace_back(nlohmann::json{{"event", call.event}});
        if (call.hasLevel) json["level"] = call.level;
        if (!call.customText.empty()) json["customText"] = call.customText;
    }
    return _calls;
}

void GameServices::Append(std::string_view line) {
    if (!_analytics) _analytics.reset(std::fopen(_analyticsFile.c_str(), "a"));
    // The chain stops at the first failure, so a null stream is never written to. Flushing each
    // line hands it to the system at once instead of leaving it in the stream's buffer.
    bool written = _analytics && std::fwrite(line.data(), 1, line.size(), _analytics.get()) == line.size() &&
                   std::fflush(_analytics.get()) == 0;
    if (written) return;
    // Taken before the reset below, since closing the stream may overwrite errno.
    std::string reason = std::error_code(errno, std::generic_category()).message();
    // A stream that failed once is reopened on the next call, in case the problem has passed.
    _analytics.reset();
    if (_writeFailureReported) return;
    _writeFailureReported = true;
    LogError("GameServices: could not write the analytics file {} ({}); the game goes on without it",
             _analyticsFile.string(), reason);
}

}  // namespace engine
