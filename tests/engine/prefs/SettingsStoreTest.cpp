/*
 * Exercises a settings store against real files: typed values set in memory, written as JSON on
 * save and read back by a second store on the same path. Each fixture test gets its own temporary
 * folder and a log capture, so results are judged by the values read, the exact bytes on disk, the
 * files left in the folder and the errors logged. Later tests cover damaged or unusual files, then
 * fork child processes to check saving while others save and while the saving process is killed.
 */
#include "engine/prefs/SettingsStore.h"

#include "engine/log/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces what the file held. The stream closes on return, so a store opened next sees the whole
// text.
void WriteText(const fs::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// The settings file itself is not created here, so a test that writes nothing first starts from a
// missing file.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the string must be writable and
        // holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "siegeball-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        file = folder / "settings.json";
    }
    // A test may stop while the folder is still read-only, so the owner's rights are added back
    // first; otherwise its files could not be removed. The error code overloads keep a failed
    // clean-up from throwing.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(folder, ec);
    }

    fs::path folder;
    fs::path file;
    // Starts capturing before the test body runs, so errors logged by a store's constructor are
    // counted too.
    LogCapture log;
};

// The inner block ends the first store before the second opens the file, so the values checked
// below can have come from disk alone.
TEST_F(SettingsStoreTest, ValuesSurviveARoundTripThroughANewStore) {
    {
        SettingsStore store(file);
        EXPECT_EQ(store.File(), file);
        store.SetInt("Level", 17);
        store.SetInt("Lowest", INT_MIN);
        store.SetInt("Highest", INT_MAX);
        store.SetFloat("Volume", 0.1f);
        // A float with no fraction must still come back as a float: GetFloat on a stored int
        // returns the fallback.
        store.SetFloat("Whole", 3.0f);
        store.SetFloat("Tiny", -1e-7f);
        // The largest finite float must not be rounded up in the text, or reading it back would go
        // out of range.
        store.SetFloat("Huge", FLT_MAX);
        store.SetString("Name", "Zoë \"the\" builder\n\ttab");
        store.SetString("Empty", "");
        store.SetInt("key with spaces/and:marks", 5);
        ASSERT_TRUE(store.Save());
    }
    SettingsStore loaded(file);
    EXPECT_EQ(loaded.GetInt("Level"), 17);
    EXPECT_EQ(loaded.GetInt("Lowest"), INT_MIN);
    EXPECT_EQ(loaded.GetInt("Highest"), INT_MAX);
    EXPECT_EQ(loaded.GetFloat("Volume"), 0.1f);
    EXPECT_EQ(loaded.GetFloat("Whole"), 3.0f);
    EXPECT_EQ(loaded.GetFloat("Tiny"), -1e-7f);
    EXPECT_EQ(loaded.GetFloat("Huge"), FLT_MAX);
    EXPECT_EQ(loaded.GetString("Name"), "Zoë \"the\" builder\n\ttab");
    EXPECT_TRUE(loaded.HasKey("Empty"));
    // The fallback differs from the stored text, which shows that an empty string is a present
    // value and not a missing key.
    EXPECT_EQ(loaded.GetString("Empty", "fallback"), "");
    EXPECT_EQ(loaded.GetInt("key with spaces/and:marks"), 5);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SettingsStoreTest, FileIsOnePrettyPrintedObjectWithSortedKeys) {
    SettingsStore store(file);
    store.SetString("b", "text");
    store.SetFloat("c", 0.5f);
    store.SetFloat("d", 2.0f);
    store.SetInt("Level", 3);
    ASSERT_TRUE(store.Save());
    // Keys are ordered by byte value, so the capital in \"Level\" puts it before \"b\" although it
    // was set last. The whole float is written as 2.0, which keeps it apart from an int when the
    // file is read.
    EXPECT_EQ(ReadText(file), "{\n  \"Level\": 3,\n  \"b\": \"text\",\n  \"c\": 0.5,\n  \"d\": 2.0\n}\n");
}

TEST_F(SettingsStoreTest, HandEditedFileMayHoldComments) {
    WriteText(file, "// saved progress\n{\n  \"Level\": 4 /* after the boss */\n}\n");
    SettingsStore store(file);
    EXPECT_EQ(store.GetInt("Level"), 4);
    EXPECT_TRUE(log.Errors().empty());
}

// Types are not converted, not even int to float or the text \"7\" to a number. Fallbacks here
// differ from the stored values, so a silent conversion would show.
TEST_F(SettingsStoreTest, GetterOfAnotherTypeOrMissingKeyReturnsTheFallback) {
    SettingsStore store(file);
    store.SetInt("int", 3);
    store.SetFloat("float", 1.5f);
    store.SetString("string", "7");

    EXPECT_EQ(store.GetFloat("int", 9.5f), 9.5f);
    EXPECT_EQ(store.GetString("int", "none"), "none");
    EXPECT_EQ(store.GetInt("float", -4), -4);
    EXPECT_EQ(store.GetString("float", "none"), "none");
    EXPECT_EQ(store.GetInt("string", -4), -4);
    EXPECT_EQ(store.GetFloat("string", 9.5f), 9.5f);
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetInt("missing", 1), 1);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_FALSE(store.HasKey("missing"));

    // A setter of another type replaces the value and its type.
    store.SetString("int", "now text");
    // The int is gone and not kept beside the text: one key holds one value of one type.
    EXPECT_EQ(store.GetInt("int", -1), -1);
    EXPECT_EQ(store.GetString("int"), "now text");
}

TEST_F(SettingsStoreTest, ChangesReachTheFileOnlyWhenSaved) {
    SettingsStore store(file);
    store.SetInt("Level", 1);
    store.SetInt("Other", 2);
    ASSERT_TRUE(store.Save());

    store.SetInt("Level", 5);
    store.DeleteKey("Other");
    EXPECT_FALSE(store.HasKey("Other"));
    // A temporary store reads the file afresh, while the first store still holds the unsaved 5 in
    // memory.
    EXPECT_EQ(SettingsStore(file).GetInt("Level"), 1);
    EXPECT_TRUE(SettingsStore(file).HasKey("Other"));

    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(file).GetInt("Level"), 5);
    EXPECT_FALSE(SettingsStore(file).HasKey("Other"));

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("Level"));
    ASSERT_TRUE(store.Save());
    // An emptied store still writes a valid object, so the next load does not find a corrupt,
    // zero-length file.
    EXPECT_EQ(ReadText(file), "{}\n");
}

// Bad values are refused when set, not when saved, so one of them cannot make a later save fail.
// The earlier good value of the key stays.
TEST_F(SettingsStoreTest, ValuesTheFileCannotHoldAreRefusedAndTheStoreStaysSaveable) {
    SettingsStore store(file);
    store.SetFloat("Volume", 0.25f);
    store.SetFloat("Volume", NAN);
    store.SetFloat("Volume", INFINITY);
    store.SetString("Name", "ok");
    store.SetString("Name", "bad \xff byte");
    store.SetInt("bad \xfe key", 1);

    // One error for each refused call: nan, infinity, the text with byte ff and the key with byte
    // fe.
    EXPECT_EQ(log.Errors().size(), 4u);
    EXPECT_TRUE(log.Contains("Settings key \"Volume\" cannot hold nan, only a finite number; value ignored"));
    EXPECT_TRUE(log.Contains("Settings key \"Volume\" cannot hold inf, only a finite number; value ignored"));
    EXPECT_TRUE(log.Contains("Settings key \"Name\" cannot hold text that is not valid UTF-8; value ignored"));
    EXPECT_EQ(store.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(store.GetString("Name"), "ok");
    ASSERT_TRUE(store.Save());
    // The refused key left no entry behind.
    EXPECT_EQ(ReadText(file), "{\n  \"Name\": \"ok\",\n  \"Volume\": 0.25\n}\n");
}

// Neither \"one\" nor \"two\" exists yet, so saving has to create the whole chain of parents.
TEST_F(SettingsStoreTest, SaveCreatesMissingFolders) {
    fs::path nested = folder / "one" / "two" / "settings.json";
    SettingsStore store(nested);
    store.SetInt("Level", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(nested).GetInt("Level"), 2);
}

// A regular file stands where the parent folder is needed, a failure that does not depend on
// permissions and so also occurs for root.
TEST_F(SettingsStoreTest, SaveFailsWhenItsFolderCannotBeCreated) {
    WriteText(folder / "blocker", "a file where a folder should be");
    fs::path blocked = folder / "blocker" / "settings.json";
    SettingsStore store(blocked);
    store.SetInt("Level", 2);

    EXPECT_FALSE(store.Save());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], fmt::format("Settings file {} could not be saved (cannot create the folder {}: Not a "
                                           "directory); the file on disk is unchanged",
                                           blocked.string(), (folder / "blocker").string()));
}

TEST_F(SettingsStoreTest, FailedSaveInAnUnwritableFolderLeavesTheOldFileIntact) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions, so the folder cannot be made unwritable";
    SettingsStore store(file);
    store.SetInt("Level", 1);
    ASSERT_TRUE(store.Save());
    std::string before = ReadText(file);

    // Without write permission no new file can be made in the folder, but the old one can still be
    // read and the folder listed.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    store.SetInt("Level", 2);
    EXPECT_FALSE(store.Save());
    // Put back before the checks, so that a failing ASSERT does not leave the folder locked.
    fs::permissions(folder, fs::perms::owner_all);

    ASSERT_EQ(log.Errors().size(), 1u);
    const std::string& error = log.Errors()[0];
    // The temporary name carries the process id and then a further part that is not fixed here, so
    // the message is matched by its start and its end.
    std::string start = fmt::format("Settings file {} could not be saved (cannot create {}.tmp-{}-", file.string(),
                                    file.string(), ::getpid());
    EXPECT_TRUE(error.starts_with(start)) << error;
    EXPECT_TRUE(error.ends_with(": Permission denied); the file on disk is unchanged")) << error;
    EXPECT_EQ(ReadText(file), before);
    // One entry, the old settings file: the failed save left no temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// For each damaged text the store must log one error, keep the original bytes under another name,
// start empty and be able to save again.
TEST_F(SettingsStoreTest, CorruptFileIsReportedWithItsPlaceMovedAsideAndReplacedByAnEmptyStore) {
    struct Case {
        const char* name;
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"syntax", "{\n  \"Level\": 3,\n  \"Name\" \"x\"\n}\n", "invalid JSON at line 3, column 12: "},
        {"empty", "", "invalid JSON at line 1, column 1: "},
        {"truncated", "{\n  \"Level\": 3,\n", "invalid JSON at line 2, column 14: "},
        {"bad UTF-8", "{\"Name\": \"\xff\"}", "invalid JSON at line 1, column 11: "},
        {"array", "[1, 2]", "the top level is an array, not an object"},
        {"number", "5", "the top level is a number, not an object"},
        {"duplicate", "{\"Level\": 1, \"Level\": 2}", "key \"Level\" appears twice"},
        {"int too large", "{\"Level\": 2147483648}", "key \"Level\" holds a number out of range"},
        {"int too small", "{\"Level\": -2147483649}", "key \"Level\" holds a number out of range"},
        {"float too large", "{\"Volume\": 1e39}", "key \"Volume\" holds a number out of range"},
        {"double too large", "{\"Volume\": 1e400}", "key \"Volume\" holds a number out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture lives for the whole test, so it is emptied for the error count to start at
        // zero in each case.
        log.Clear();
        fs::path caseFolder = folder / c.name;
        fs::create_directories(caseFolder);
        fs::path corrupt = caseFolder / "settings.json";
        // Every case has its own folder, so the number given to the moved file is 1 each time.
        fs::path aside = corrupt.string() + ".corrupt-1";
        WriteText(corrupt, c.text);

        SettingsStore store(corrupt);

        ASSERT_EQ(log.Errors().size(), 1u);
        std::string head = fmt::format("Settings file {} is corrupt ({}", corrupt.string(), c.problem);
        std::string tail = fmt::format("); kept as {} and starting with empty settings", aside.string());
        // A syntax error is named by its place, and the parser's own reason follows it.
        if (std::string_view(c.problem).ends_with(": ")) {
            EXPECT_THAT(log.Errors()[0], ::testing::AllOf(::testing::StartsWith(head), ::testing::EndsWith(tail)));
        } else {
            EXPECT_EQ(log.Errors()[0], head + tail);
        }
        EXPECT_EQ(ReadText(aside), c.text);
        // Moved, not copied: the old path is free for the save below.
        EXPECT_FALSE(fs::exists(corrupt));
        EXPECT_FALSE(store.HasKey("Level"));
        EXPECT_FALSE(store.HasKey("Volume"));

        store.SetInt("Level", 8);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(SettingsStore(corrupt).GetInt("Level"), 8);
        // Still the one error from the first load, so saving and loading again went without
        // complaint.
        EXPECT_EQ(log.Errors().size(), 1u);
    }
}

// A value of an unusable type does not make the file corrupt: the other keys load, and the file is
// not moved aside. true and false become the ints 1 and 0.
TEST_F(SettingsStoreTest, AValueOfAnotherTypeCostsOnlyItsKeyAndABooleanReadsAsANumber) {
    WriteText(file, "{\"Level\": 4, \"Mute\": true, \"Loud\": false, \"Name\": null, \"Window\": {\"x\": 1}, \"List\": [1]}");
    SettingsStore store(file);
    EXPECT_EQ(store.GetInt("Level"), 4);
    EXPECT_EQ(store.GetInt("Mute"), 1);
    EXPECT_EQ(store.GetInt("Loud"), 0);
    for (const char* key : {"Name", "Window", "List"}) EXPECT_FALSE(store.HasKey(key)) << key;
    // The ignored keys are logged, as the loop below checks, but not as errors.
    EXPECT_TRUE(log.Errors().empty());
    for (const char* said : {"\"List\" holds an array", "\"Name\" holds null", "\"Window\" holds an object"})
        EXPECT_TRUE(log.Contains("Settings file " + file.string() + ": key " + said + ", neither a number nor a string; it is ignored"))
            << said;
    EXPECT_FALSE(fs::exists(file.string() + ".corrupt-1"));
}

TEST_F(SettingsStoreTest, SecondCorruptionDoesNotOverwriteTheFirstAsideCopy) {
    WriteText(file, "first {");
    SettingsStore first(file);
    // The first store has moved the file away, so this creates a new one at the same path.
    WriteText(file, "second [");
    SettingsStore second(file);

    EXPECT_EQ(ReadText(file.string() + ".corrupt-1"), "first {");
    // The number goes up to the next free name, which keeps the first copy as it was.
    EXPECT_EQ(ReadText(file.string() + ".corrupt-2"), "second [");
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[1].find("kept as " + file.string() + ".corrupt-2"), std::string::npos);
}

TEST_F(SettingsStoreTest, OversizedFileIsMovedAside) {
    // 2 << 20 is 2097152 characters, about twice the limit of 1048576 bytes. The JSON itself is
    // well formed, so size is the sole reason for refusal.
    std::string huge = "{\"Name\": \"" + std::string(2 << 20, 'x') + "\"}";
    WriteText(file, huge);
    SettingsStore store(file);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], fmt::format("Settings file {} is too large to be a settings file (over 1048576 "
                                           "bytes); kept as {}.corrupt-1 and starting with empty settings",
                                           file.string(), file.string()));
    // The whole file is kept, not just the part up to the limit.
    EXPECT_EQ(fs::file_size(file.string() + ".corrupt-1"), huge.size());
    EXPECT_FALSE(store.HasKey("Name"));
}

// A FIFO would block the read for ever and a device never end; neither is the game's to move.
TEST_F(SettingsStoreTest, WhatIsNotARegularFileIsReportedLeftInPlaceAndNeverReplaced) {
    struct Case {
        const char* name;
        const char* kind;
        // Creates the unusual entry at the given path; its parent folder already exists by then.
        std::function<void(const fs::path&)> make;
        fs::file_type type;
    };
    // The folder case has something inside it, so it could not be replaced by simply removing an
    // empty folder. The device is reached through a symbolic link, which shows that the kind is
    // judged by the link's target.
    const Case cases[] = {
        {"folder", "a folder", [](const fs::path& at) { fs::create_directories(at / "inner"); },
         fs::file_type::directory},
        {"fifo", "a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }, fs::file_type::fifo},
        {"device link", "a device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); },
         fs::file_type::character},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        fs::path caseFolder = folder / c.name;
        fs::create_directories(caseFolder);
        fs::path at = caseFolder / "settings.json";
        c.make(at);

        SettingsStore store(at);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(log.Errors()[0], fmt::format("Settings file {} is {}, not a regular file; left in place and "
                                               "starting with empty settings",
                                               at.string(), c.kind));
        store.SetInt("Level", 3);
        EXPECT_FALSE(store.Save());
        ASSERT_EQ(log.Errors().size(), 2u);
        EXPECT_EQ(log.Errors()[1], fmt::format("Settings file {} could not be saved (it is {}, not a regular file); "
                                               "the file on disk is unchanged",
                                               at.string(), c.kind));
        // fs::status follows links, so the device case gives the type of the device and not of the
        // link.
        EXPECT_EQ(fs::status(at).type(), c.type);
        // Still one entry, so neither a temporary file nor a moved copy was left beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(caseFolder), fs::directory_iterator()), 1);
    }
}

// A pid that belonged to a process that has ended.
pid_t EndedProcess() {
    // The child leaves through _exit, which skips the exit handlers and buffered output it
    // inherited from the test. Waiting for it matters: until it is reaped, its id still names a
    // process.
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // The system may hand this id out again later, so it is used at once.
    return child;
}

// Opening the store does the cleaning. A file goes when its name is the bare .tmp or carries the
// id of an ended process; it stays when that process lives or when the name holds no id.
TEST_F(SettingsStoreTest, LeftoverTemporaryFilesOfEndedSavesAreRemovedButALiveProcessesAreKept) {
    WriteText(file, "{\"Level\": 6}");
    fs::path older = file.string() + ".tmp";
    fs::path ended = fmt::format("{}.tmp-{}-1", file.string(), EndedProcess());
    // The parent process is certainly another one and is alive while the test runs.
    fs::path live = fmt::format("{}.tmp-{}-999", file.string(), ::getppid());
    fs::path other = file.string() + ".tmp-notes";
    // Each holds a cut-off save with level 7, so reading 6 below proves that no leftover was taken
    // for the settings.
    for (const fs::path& temporary : {older, ended, live, other}) WriteText(temporary, "{\"Level\": 7, \"half-wri");

    SettingsStore store(file);
    EXPECT_EQ(store.GetInt("Level"), 6);
    EXPECT_FALSE(fs::exists(older));
    EXPECT_FALSE(fs::exists(ended));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SettingsStoreTest, GamesSharingAFolderSaveWithoutRemovingEachOthersTemporaryFile) {
    // Each game opens the store afresh and saves, again and again; with one shared temporary
    // name, one game's rename or clean-up takes the file from under the other's save.
    constexpr int games = 3;
    // Enough rounds for the three processes' opening, cleaning and renaming to overlap many times.
    constexpr int saves = 150;
    std::vector<pid_t> children;
    for (int game = 0; game < games; ++game) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Counted by hand, because test failures recorded in a forked child do not reach the
            // parent; the exit status carries the result instead.
            int failures = 0;
            for (int i = 0; i < saves; ++i) {
                SettingsStore store(file);
                store.SetInt("Level", i);
                store.SetInt(fmt::format("game{}", game), i);
                if (!store.Save()) ++failures;
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that crashed fails here too, as it did not exit normally.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a game's save failed";
    }
    SettingsStore loaded(file);
    // Whichever game saved last was on its final round, so the level is 149 whatever the order of
    // the saves.
    EXPECT_EQ(loaded.GetInt("Level", -1), saves - 1);
    EXPECT_TRUE(log.Errors().empty());
    // Once the games are done, the settings file is the folder's single entry.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// Each save writes every key with one generation number, so a file mixing two saves, cut
// short or empty shows up as keys that disagree or are missing.
constexpr int generationKeys = 1500;

// Writes key0000 to key1499 and a label with the same number. The many keys make the file large
// enough for a kill to land in the middle of writing it.
void FillGeneration(SettingsStore& store, int generation) {
    for (int i = 0; i < generationKeys; ++i) store.SetInt(fmt::format("key{:04}", i), generation);
    store.SetString("label", fmt::format("generation {}", generation));
}

// The generation the file holds in full, or -1 when it is not one complete save.
int CompleteGeneration(const SettingsStore& store) {
    // With an empty store this is -1 and every key agrees with it, but the label is then missing
    // and does not match \"generation -1\", so the result is still -1.
    int generation = store.GetInt("key0000", -1);
    for (int i = 0; i < generationKeys; ++i)
        if (store.GetInt(fmt::format("key{:04}", i), -1) != generation) return -1;
    return store.GetString("label") == fmt::format("generation {}", generation) ? generation : -1;
}

TEST_F(SettingsStoreTest, SaveKilledAtAnyMomentLeavesTheOldOrTheNewCompleteFile) {
    // Each child saves from its own copy of this store, continuing the generations.
    SettingsStore writer(file);
    // Generation 0 is saved before any child starts, so there is a complete old file from the
    // beginning.
    FillGeneration(writer, 0);
    ASSERT_TRUE(writer.Save());
    int lastGeneration = 0;
    // Kills land at different moments of the save loop: while filling, writing, flushing or
    // renaming.
    for (int delayMicroseconds : {0, 300, 700, 1200, 1800, 2500, 3300, 4200, 5200, 6300, 7500, 8800, 10200, 12000}) {
        SCOPED_TRACE(delayMicroseconds);
        // A pipe on which the child reports its first finished save. Without it, a short delay
        // could kill the child before it had saved, and the check for a newer generation would
        // fail.
        int firstSaveDone[2];
        ASSERT_EQ(::pipe(firstSaveDone), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves newer generations until killed; the deadline only guards against a parent
            // that never kills.
            ::close(firstSaveDone[0]);
            // Continues from the last generation seen on disk. If the previous child was killed
            // with 5 in the file, this one starts by writing 6.
            int generation = lastGeneration;
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (std::chrono::steady_clock::now() < deadline) {
                FillGeneration(writer, ++generation);
                writer.Save();
                // Reported once: after the first save the end is closed and marked with -1, and
                // later rounds skip this.
                if (firstSaveDone[1] >= 0) {
                    (void)!::write(firstSaveDone[1], "s", 1);
                    ::close(firstSaveDone[1]);
                    firstSaveDone[1] = -1;
                }
            }
            ::_exit(0);
        }
        ::close(firstSaveDone[1]);
        // The parent has closed its own writing end, so if the child dies before its first save
        // the read returns 0 instead of waiting for ever.
        char signal = 0;
        EXPECT_EQ(::read(firstSaveDone[0], &signal, 1), 1);
        ::close(firstSaveDone[0]);
        ::usleep(static_cast<useconds_t>(delayMicroseconds));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Confirms that the child was really killed and did not reach its deadline and exit by
        // itself.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        // Opened after the child is reaped, so its process counts as ended and a temporary file it
        // left can be cleared away.
        SettingsStore loaded(file);
        // A mixed or incomplete file gives -1, which also fails the comparison below because
        // lastGeneration starts at 0.
        int generation = CompleteGeneration(loaded);
        // At least the child's first save is in, and nothing older than what was seen before.
        EXPECT_GT(generation, lastGeneration);
        lastGeneration = generation;
    }
    // No load in the loop found a damaged file, wherever the kill had landed.
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_FALSE(fs::exists(file.string() + ".corrupt-1"));
}

}  // namespace
}  // namespace engine
