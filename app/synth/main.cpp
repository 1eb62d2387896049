// siegeball-synth: writes the game's sounds. It reads the audio configuration of an assets
// folder, renders every clip it names ("audio/<sound>_<n>.wav", variation n of that sound's
// recipe), the two ambience loops and the two music loops, and writes them as 16-bit mono WAV files into the
// folder's audio/ directory. The same input always gives the same bytes.
#include "app/synth/AmbienceRecipes.h"
#include "app/synth/EffectRecipes.h"
#include "app/synth/MusicRecipes.h"
#include "app/synth/WavWriter.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const char* const ConfigurationFile = "_Configuration/AudioConfiguration.asset.json";
// These loops are written whatever the configuration lists, and their file stems double as recipe
// names.
const char* const Loops[] = {"audio/ambience_loop.wav", "audio/battle_ambience_loop.wav"};
const char* const Music[] = {"audio/music_level_loop.wav", "audio/music_launch_loop.wav"};

// Every clip path of the configuration's arrays, in file order, without repeats.
std::optional<std::vector<std::string>> ClipPaths(const fs::path& file) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "siegeball-synth: cannot read %s\n", file.string().c_str());
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json json;
    try {
        // The last two arguments let parse errors throw, for the handler below, and allow comments
        // in the file.
        json = nlohmann::json::parse(text.str(), nullptr, true, true);
    } catch (const nlohmann::json::parse_error& error) {
        std::fprintf(stderr, "siegeball-synth: %s: invalid JSON: %s\n", file.string().c_str(), error.what());
        return std::nullopt;
    }
    std::vector<std::string> paths;
    std::set<std::string> seen;
    // nlohmann::json keeps object keys sorted, so the arrays come in key order, and the clips of
    // each in the order listed.
    for (const auto& [key, value] : json.items()) {
        // rfind from position 0 can match only at the start, so this is a prefix test; other
        // settings are passed over.
        if (key.rfind("_clipsArray_", 0) != 0 || !value.is_array()) continue;
        // insert reports true only for a path not met before, so a clip listed twice is rendered
        // once.
        for (const auto& clip : value)
            if (clip.is_string() && seen.insert(clip.get<std::string>()).second) paths.push_back(clip.get<std::string>());
    }
    return paths;
}

// "audio/ball_bumper_hit_2.wav" → ("ball_bumper_hit", 2).
std::optional<std::pair<std::string, int>> SoundOf(const std::string& path) {
    const std::string prefix = "audio/", suffix = ".wav";
    // The length test runs first and demands at least one character between prefix and suffix,
    // which keeps the comparisons and the substr below in range.
    if (path.size() <= prefix.size() + suffix.size() || path.compare(0, prefix.size(), prefix) != 0 ||
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    std::string stem = path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
    // The last underscore parts name from number, since names may contain underscores themselves.
    size_t underscore = stem.find_last_of('_');
    // Stems such as "_2" and "hit_" are refused here, because all_of below would accept an empty
    // name or number.
    if (underscore == std::string::npos || underscore == 0 || underscore + 1 == stem.size()) return std::nullopt;
    std::string name = stem.substr(0, underscore), number = stem.substr(underscore + 1);
    auto isName = [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (!std::all_of(name.begin(), name.end(), isName) || !std::all_of(number.begin(), number.end(), isDigit)) return std::nullopt;
    int variation = std::stoi(number);
    // Variations count from 1, so "hit_0" is refused like a malformed name.
    if (variation < 1) return std::nullopt;
    return std::make_pair(name, variation);
}

int Run(const fs::path& assets) {
    auto paths = ClipPaths(assets / ConfigurationFile);
    if (!paths) return 1;
    fs::create_directories(assets / "audio");
    int written = 0;
    // Reports a failure itself, so callers only have to stop; `written` counts the files that
    // succeeded.
    auto write = [&](const std::string& path, const synth::Signal& signal) {
        if (!synth::WavWriter::Write(assets / path, signal)) {
            std::fprintf(stderr, "siegeball-synth: cannot write %s\n", (assets / path).string().c_str());
            return false;
        }
        ++written;
        return true;
    };
    for (const std::string& path : *paths) {
        auto sound = SoundOf(path);
        // A malformed path and a sound without a recipe both end as an empty optional and share
        // one message.
        std::optional<synth::Signal> signal = sound ? synth::EffectRecipes::Render(sound->first, sound->second) : std::nullopt;
        // The first such clip ends the run with status 1, and clips written before it stay in
        // place.
        if (!signal) {
            std::fprintf(stderr, "siegeball-synth: %s: no recipe for clip '%s' (clips are audio/<sound>_<n>.wav, sounds: %s)\n",
                         (assets / ConfigurationFile).string().c_str(), path.c_str(),
                         fmt::format("{}", fmt::join(synth::EffectRecipes::Names(), ", ")).c_str());
            return 1;
        }
        if (!write(path, *signal)) return 1;
    }
    for (const char* loop : Loops) {
        std::string name = fs::path(loop).stem().string();
        if (!write(loop, *synth::AmbienceRecipes::Render(name))) return 1;
    }
    for (const char* loop : Music) {
        std::string name = fs::path(loop).stem().string();
        // Both stems are names that MusicRecipes::Render knows, so the optional holds a loop.
        if (!write(loop, *synth::MusicRecipes::Render(name))) return 1;
    }
    std::printf("siegeball-synth: wrote %d clips to %s\n", written, (assets / "audio").string().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Writes the game's sound clips into an assets folder."};
    std::string assets;
    cli.add_option("--assets", assets, "The assets folder (its audio configuration names the clips)")->required();
    // On a bad command line or a request for help, this macro prints the text and returns from
    // main, so Run starts only after a successful parse.
    CLI11_PARSE(cli, argc, argv);
    return Run(assets);
}
