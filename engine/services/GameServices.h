#pragma once
// Stands in for the publisher's game-services SDK: the game initialises it, waits for its one
// ready announcement and reports levels started, completed and failed. Every call is kept in
// memory for tests and appended as one JSON line to the analytics file. A call allocates nothing
// (a level's end is a frame of play): the line is formatted on the stack and the calls are kept
// as plain records, turned into JSON only when asked for.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class GameServices {
public:
    explicit GameServices(std::filesystem::path analyticsFile);

    /// Returns a handle for RemoveOnReadyListener.
    int AddOnReadyListener(std::function<void()> listener);
    void RemoveOnReadyListener(int handle);

    void Initialize();
    /// Ready is announced only while the gate returns true; without a gate it is always open.
    void SetReadyGate(std::function<bool()> gate);
    /// Called once per frame: announces ready at the first frame after Initialize at which the
    /// gate is open, once in the object's lifetime.
    void Update();

    /// The completion callback, when given, is called at once.
    void NotifyLevelStarted(std::int64_t level, std::function<void()> onComplete = {}, std::string customText = "");
    void NotifyLevelCompleted(std::int64_t level, std::function<void()> onComplete = {}, std::string customText = "");
    void NotifyLevelFailed(std::int64_t level, std::function<void()> onComplete = {}, std::string customText = "");

    /// What was sent during this object's lifetime, in order.
    const std::vector<nlohmann::json>& Calls() const;

private:
    struct Call {
        std::string_view event;  // a name with static storage
        bool hasLevel = false;
        std::int64_t level = 0;
        std::string customText;  // empty: none
    };

    void NotifyLevel(std::string_view event, std::int64_t level, const std::function<void()>& onComplete,
                     std::string customText);
    /// Keeps the call and appends its line to the analytics file.
    void Record(Call call);
    void Append(std::string_view line);

    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    std::filesystem::path _analyticsFile;
    std::unique_ptr<std::FILE, FileCloser> _analytics;
    bool _writeFailureReported = false;

    std::vector<std::pair<int, std::function<void()>>> _listeners;
    int _nextHandle = 1;
    std::function<bool()> _gate;
    bool _initialized = false;
    bool _readyAnnounced = false;

    std::vector<Call> _records;
    mutable std::vector<nlohmann::json> _calls;  // the records as JSON, made up to date by Calls()
};

}  // namespace engine
