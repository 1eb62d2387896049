#include "engine/services/GameServices.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace engine {

GameServices::GameServices(std::filesystem::path analyticsFile) : _analyticsFile(std::move(analyticsFile)) {}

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
    Record({{"event", "initialize"}}, "GameServices: initialize");
}

void GameServices::SetReadyGate(std::function<bool()> gate) { _gate = std::move(gate); }

void GameServices::Update() {
    if (!_initialized || _readyAnnounced || (_gate && !_gate())) return;
    _readyAnnounced = true;
    Record({{"event", "ready"}}, "GameServices: ready");
    // Listeners may add or remove listeners: walk a copy, skipping the ones removed meanwhile.
    auto listeners = _listeners;
    for (auto& [handle, listener] : listeners) {
        bool stillRegistered = std::any_of(_listeners.begin(), _listeners.end(),
                                           [handle = handle](const auto& entry) { return entry.first == handle; });
        if (stillRegistered) listener();
    }
}

void GameServices::NotifyLevelStarted(std::int64_t level, std::function<void()> onComplete, std::string customText) {
    NotifyLevel("started", level, onComplete, std::move(customText));
}

void GameServices::NotifyLevelCompleted(std::int64_t level, std::function<void()> onComplete,
                                        std::string customText) {
    NotifyLevel("completed", level, onComplete, std::move(customText));
}

void GameServices::NotifyLevelFailed(std::int64_t level, std::function<void()> onComplete, std::string customText) {
    NotifyLevel("failed", level, onComplete, std::move(customText));
}

void GameServices::NotifyLevel(std::string_view outcome, std::int64_t level,
                               const std::function<void()>& onComplete, std::string customText) {
    nlohmann::json call = {{"event", fmt::format("level_{}", outcome)}, {"level", level}};
    std::string logLine = fmt::format("GameServices: level {} {}", level, outcome);
    if (!customText.empty()) {
        logLine += fmt::format(" (\"{}\")", customText);
        call["customText"] = std::move(customText);
    }
    Record(std::move(call), logLine);
    if (onComplete) onComplete();
}

void GameServices::Record(nlohmann::json call, std::string_view logLine) {
    LogInfo(logLine);
    Append(call.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    _calls.push_back(std::move(call));
}

void GameServices::Append(const std::string& line) {
    if (!_analytics) _analytics.reset(std::fopen(_analyticsFile.c_str(), "a"));
    bool written = _analytics && std::fwrite(line.data(), 1, line.size(), _analytics.get()) == line.size() &&
                   std::fflush(_analytics.get()) == 0;
    if (written) return;
    std::string reason = std::error_code(errno, std::generic_category()).message();
    // A stream that failed once is reopened on the next call, in case the problem has passed.
    _analytics.reset();
    if (_writeFailureReported) return;
    _writeFailureReported = true;
    LogError("GameServices: could not write the analytics file {} ({}); the game goes on without it",
             _analyticsFile.string(), reason);
}

}  // namespace engine
