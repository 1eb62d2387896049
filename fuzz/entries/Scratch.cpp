/*
 * Keeps one temporary folder for the process and one engine that the inputs share. ScratchFolder
 * and AssetsCopy create a folder the first time a name is asked for and return the same path
 * afterwards; EngineOver then builds or reuses the engine over such a folder. The folders go when
 * their static is destroyed at exit, while the engine goes only through EndEngine or when
 * EngineOver replaces it.
 */
#include "fuzz/entries/Scratch.h"

#include "engine/log/Log.h"
#include "game/Registry.h"

#include <unistd.h>

#include <fstream>
#include <map>
#include <string>

namespace fuzzing {
namespace fs = std::filesystem;

namespace {

struct ProcessFolder {
    // The process id keeps fuzzers running side by side out of each other's folder.
    fs::path path = fs::temp_directory_path() / ("siegeball-fuzz-" + std::to_string(::getpid()));
    ProcessFolder() {
        // An earlier process with the same id may have ended without running the destructor below.
        fs::remove_all(path);
        fs::create_directories(path);
        // Refusals are logged; millions of inputs would drown the fuzzer's own output.
        engine::Log::AddSink([](engine::LogLevel, std::string_view) {});
    }
    ~ProcessFolder() {
        std::error_code ignored;
        // The error_code overload doesn't throw on a file error, since an exception leaving a
        // destructor would end the process.
        fs::remove_all(path, ignored);
    }
};

const fs::path& Root() {
    static ProcessFolder folder;
    return folder.path;
}

}  // namespace

const fs::path& ScratchFolder(const char* name) {
    static std::map<std::string, fs::path> folders;
    // Map entries don't move when others are added, so the returned reference stays valid.
    // AssetsCopy puts its folders beside these, so a name must not be used for both.
    auto [it, made] = folders.try_emplace(name, Root() / name);
    if (made) fs::create_directories(it->second);
    return it->second;
}

const fs::path& AssetsCopy(const char* name, bool emptyConfiguration) {
    static std::map<std::string, fs::path> copies;
    // `emptyConfiguration` counts only on the first call for a name; later calls return the copy
    // as it is.
    auto [it, made] = copies.try_emplace(name, Root() / name);
    if (made) {
        fs::copy(SIEGEBALL_SOURCE_ASSETS, it->second, fs::copy_options::recursive);
        if (emptyConfiguration) {
            fs::remove_all(it->second / "_Configuration");
            fs::create_directory(it->second / "_Configuration");
        }
    }
    return it->second;
}

void WriteFile(const fs::path& file, Bytes bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

namespace {
engine::EngineSettings HeadlessSettings(const fs::path& assets) {
    engine::EngineSettings settings;
    settings.assetsFolder = assets;
    settings.dataFolder = ScratchFolder("data");
    settings.headless = true;
    return settings;
}

// Never destroyed at exit: the engine's objects would outlive the object table, a static made
// after this one.
engine::Engine* current = nullptr;
fs::path over;
}  // namespace

void EndEngine() {
    delete current;
    current = nullptr;
}

engine::Engine& EngineOver(const fs::path& assets, bool fresh) {
    if (fresh || !current || over != assets) {
        EndEngine();  // one engine at a time
        current = new engine::Engine(HeadlessSettings(assets));
        // Registration reaches the running engine through Engine::Current(), so the engine has to
        // be built first.
        game::RegisterGameTypes(current->Types());
        over = assets;
    }
    return *current;
}

}  // namespace fuzzing
