#pragma once
// A benchmark engine's folder of its own under the system's temporary folder (named after the
// benchmark and the process): made when constructed, removed with everything in it when
// destroyed. Declare it before the engine that uses it, so it outlives that engine.
#include "engine/runtime/Engine.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace bench_support {

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : _path(std::filesystem::temp_directory_path() / ("siegeball-bench-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(_path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    /// Engine settings that keep the data here, with the assets here too unless given.
    engine::EngineSettings Settings(const std::filesystem::path& assets = {}) const {
        engine::EngineSettings settings;
        settings.assetsFolder = assets.empty() ? _path : assets;
        settings.dataFolder = _path;
        return settings;
    }

private:
    std::filesystem::path _path;
};

}  // namespace bench_support
