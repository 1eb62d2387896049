/*
 * Drives the services object through its whole life and checks three records of it against each
 * other: the in-memory list of calls, the captured log and a JSON-lines file on disk. The ready
 * event needs Initialize, then an Update with the gate open, and the tests approach it from each
 * side. Level reports, by contrast, are finished before the notifying call returns. Each test
 * works in a temporary folder of its own, which is deleted afterwards.
 */
#include "engine/services/GameServices.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Parsing throws on a blank or half-written line, so a damaged file fails the test rather than
// yielding fewer entries. A file that can't be opened gives an empty list.
std::vector<json> ReadLines(const fs::path& file) {
    std::vector<json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

class GameServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "siegeball-services-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs a writable buffer, and the string holds
        // the real folder name only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // Only the path is set here; nothing is created, so a test can put something else in its
        // place first.
        analytics = folder / "analytics.jsonl";
    }
    void TearDown() override { fs::remove_all(folder); }

    int ReadyCount(const GameServices& services) const {
        int count = 0;
        // The comparison adds 0 or 1. Indexing a const json object requires the key to exist, so
        // this relies on each recorded call having an "event".
        for (const json& call : services.Calls()) count += call["event"] == "ready";
        return count;
    }

    fs::path folder;
    fs::path analytics;
    LogCapture log;
};

TEST_F(GameServicesTest, ReadyIsAnnouncedOnceOnlyAfterInitializeAndWhileTheGateIsOpen) {
    GameServices services(analytics);
    int heard = 0;
    services.AddOnReadyListener([&] { ++heard; });
    bool launchSceneActive = false;
    // The gate captures the flag by reference, so flipping the flag is enough to open or close it
    // later.
    services.SetReadyGate([&] { return launchSceneActive; });

    // The gate is open but Initialize hasn't run, so an Update must stay silent.
    launchSceneActive = true;
    services.Update();
    EXPECT_EQ(heard, 0) << "ready before Initialize";

    launchSceneActive = false;
    services.Initialize();
    // Two closed-gate updates show that the announcement is held back, not used up; the next open
    // one still delivers it.
    services.Update();
    services.Update();
    EXPECT_EQ(heard, 0) << "ready while the gate is closed";

    launchSceneActive = true;
    services.Update();
    EXPECT_EQ(heard, 1);

    services.Update();
    // A second Initialize is logged again, hence the count of 2 below, but it doesn't re-arm the
    // announcement.
    services.Initialize();
    services.Update();
    EXPECT_EQ(heard, 1) << "ready announced twice";
    EXPECT_EQ(ReadyCount(services), 1);
    EXPECT_EQ(log.Count("GameServices: ready"), 1);
    EXPECT_EQ(log.Count("GameServices: initialize"), 2);
}

TEST_F(GameServicesTest, WithoutAGateReadyComesAtTheFirstUpdateAfterInitialize) {
    GameServices services(analytics);
    int heard = 0;
    services.AddOnReadyListener([&] { ++heard; });
    services.Initialize();
    EXPECT_EQ(heard, 0) << "ready inside Initialize";
    services.Update();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(services.Calls(), (std::vector<json>{{{"event", "initialize"}}, {{"event", "ready"}}}));
}

TEST_F(GameServicesTest, ListenersHearReadyInRegistrationOrderAndRemovalsHold) {
    GameServices services(analytics);
    std::vector<std::string> heard;
    // Declared ahead of the listeners because the second one captures it by reference; the real id
    // is filled in once the fourth listener is registered, well before the announcement.
    int third = 0;
    services.AddOnReadyListener([&] { heard.push_back("first"); });
    int removedEarly = services.AddOnReadyListener([&] { heard.push_back("removed early"); });
    services.AddOnReadyListener([&] {
        heard.push_back("second");
        // Changes made during the announcement: a later listener removed, a new one added.
        services.RemoveOnReadyListener(third);
        services.AddOnReadyListener([&] { heard.push_back("added late"); });
    });
    third = services.AddOnReadyListener([&] { heard.push_back("removed during"); });
    services.AddOnReadyListener([&] { heard.push_back("last"); });
    services.RemoveOnReadyListener(removedEarly);

    services.Initialize();
    services.Update();
    // The extra Update shows that the listener added during the announcement isn't called on a
    // later one either.
    services.Update();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "last"}));
}

TEST_F(GameServicesTest, LevelReportsAreRecordedLoggedAndCompleteAtOnce) {
    GameServices services(analytics);
    std::vector<json> seenByCallback;
    // Reading the newest entry from inside the callback proves that the call was recorded before
    // the callback ran.
    auto callback = [&] { seenByCallback.push_back(services.Calls().back()); };

    services.NotifyLevelStarted(3);
    // This level doesn't fit in 32 bits and the next one is negative, so narrowing or clamping
    // anywhere on the way would change the records.
    services.NotifyLevelCompleted(5000000000, callback);
    services.NotifyLevelFailed(-2, callback, "boss");

    std::vector<json> expected = {
        {{"event", "level_started"}, {"level", 3}},
        {{"event", "level_completed"}, {"level", 5000000000}},
        {{"event", "level_failed"}, {"level", -2}, {"customText", "boss"}},
    };
    EXPECT_EQ(services.Calls(), expected);
    // The started report was given no callback, so only the other two appear, in call order.
    EXPECT_EQ(seenByCallback, (std::vector<json>{expected[1], expected[2]}));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"GameServices: level 3 started",
                                                     "GameServices: level 5000000000 completed",
                                                     "GameServices: level -2 failed (\"boss\")"}));
}

TEST_F(GameServicesTest, EveryCallIsOneJsonLineInTheAnalyticsFileAppendedAcrossRuns) {
    {
        // The inner scope destroys the first object before the second one opens the same file.
        GameServices firstRun(analytics);
        firstRun.Initialize();
        firstRun.Update();
        firstRun.NotifyLevelStarted(1);
        // Flushed at once: the line is there while the object lives.
        EXPECT_EQ(ReadLines(analytics), firstRun.Calls());
    }
    GameServices secondRun(analytics);
    secondRun.Initialize();
    secondRun.Update();
    // An empty callback is accepted, and the text still goes into the record.
    secondRun.NotifyLevelCompleted(1, {}, "won");
    // The in-memory list covers its own run only: initialize, ready and the level report. The file
    // holds both runs, 3 + 3 = 6 lines.
    EXPECT_EQ(secondRun.Calls().size(), 3u);

    std::vector<json> lines = ReadLines(analytics);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(std::vector<json>(lines.begin() + 3, lines.end()), secondRun.Calls());
    EXPECT_EQ(lines[2], (json{{"event", "level_started"}, {"level", 1}}));
}

TEST_F(GameServicesTest, AnalyticsWriteFailureIsReportedOnceAndTheGameGoesOn) {
    // A folder where the file should be cannot be opened for appending, even by root.
    fs::create_directories(analytics);
    // Constructing on the unusable path must not throw; the failure shows up as a log entry
    // instead.
    GameServices services(analytics);
    int heard = 0;
    int completed = 0;
    services.AddOnReadyListener([&] { ++heard; });

    services.Initialize();
    services.Update();
    services.NotifyLevelStarted(1, [&] { ++completed; });

    EXPECT_EQ(heard, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(services.Calls().size(), 3u);
    // Three calls were recorded, yet the failure is logged a single time.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "GameServices: could not write the analytics file " + analytics.string() +
                                   " (Is a directory); the game goes on without it");
}

}  // namespace
}  // namespace engine
