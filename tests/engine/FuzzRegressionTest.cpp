// Inputs the fuzz targets once broke a reader with (tests/fixtures/fuzz/<target>/), replayed
// through the targets' own entries: each must now be read or refused, never crash.
#include "fuzz/entries/FuzzEntries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {
namespace fs = std::filesystem;

TEST(FuzzRegression, EveryFindingIsReadOrRefused) {
    const fs::path fixtures = fs::path(SIEGEBALL_TEST_FIXTURES) / "fuzz";
    for (const fuzzing::Entry& entry : fuzzing::Entries()) {
        if (!fs::is_directory(fixtures / entry.name)) continue;
        for (const auto& file : fs::directory_iterator(fixtures / entry.name)) {
            SCOPED_TRACE(file.path().string());
            std::ifstream in(file.path(), std::ios::binary);
            const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
            EXPECT_NO_THROW(entry.read(bytes));
        }
    }
    fuzzing::EndEngine();
}

}  // namespace
