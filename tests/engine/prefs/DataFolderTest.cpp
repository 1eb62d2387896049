/*
 * Checks how the default data folder is chosen from the environment and how a folder is created on
 * disk. The first test swaps environment variables through a scoped guard, which puts them back
 * before the next case runs. The second works in a fresh temporary folder and reads failures from
 * the captured log.
 */
#include "engine/prefs/DataFolder.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for the lifetime of the object.
class ScopedEnvironment {
public:
    // The old value is copied, since setenv may invalidate the pointer getenv returned. A null
    // value means unset, which differs from an empty string.
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // An empty optional means the variable did not exist, so it is removed again instead of being
    // left empty.
    ~ScopedEnvironment() {
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }
    // A copy would restore the variable a second time, at the wrong moment.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Kept as a pointer, so the name must outlive the guard; the tests pass literals.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DataFolderTest, DefaultFollowsXdgThenHomeThenTheWorkingFolder) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset and falls through to HOME.
    const Case cases[] = {
        {"/data/xdg", "/home/ann", "/data/xdg/siegeball"},
        {nullptr, "/home/ann", "/home/ann/.local/share/siegeball"},
        {"", "/home/ann", "/home/ann/.local/share/siegeball"},
        {"relative/xdg", "/home/ann", "/home/ann/.local/share/siegeball"},
        {nullptr, nullptr, "./siegeball-data"},
        {nullptr, "", "./siegeball-data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(DefaultDataFolder(), fs::path(c.expected));
    }
}

TEST(DataFolderTest, EnsureFolderCreatesParentsAndReportsFailure) {
    std::string pattern = (fs::temp_directory_path() / "siegeball-data-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    fs::path root = pattern;
    LogCapture log;

    EXPECT_TRUE(EnsureFolder(root / "a" / "b"));
    EXPECT_TRUE(fs::is_directory(root / "a" / "b"));
    // Asking for a folder that already exists succeeds too.
    EXPECT_TRUE(EnsureFolder(root / "a" / "b"));

    std::ofstream(root / "file") << "not a folder";
    EXPECT_FALSE(EnsureFolder(root / "file"));
    EXPECT_FALSE(EnsureFolder(root / "file" / "below"));
    // Exactly two errors: the three successful checks above logged nothing.
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(log.Errors()[0], "Data folder " + (root / "file").string() + " could not be created (Not a directory)");
    EXPECT_EQ(log.Errors()[1],
              "Data folder " + (root / "file" / "below").string() + " could not be created (Not a directory)");
    fs::remove_all(root);
}

}  // namespace
}  // namespace engine
