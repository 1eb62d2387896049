/*
 * Runs arbitrary bytes through the readers of the engine and the game, with one function per
 * format and a table that lists them by name. A function either writes the bytes to a scratch
 * file, overwriting the previous input, or hands them over in memory, and then calls the reader. A
 * refusal through AssetError, WavError or a false result is a normal outcome and ends the run
 * quietly. Another exception type is not caught here, and a result that breaks a stated promise
 * aborts the process through Require.
 */
#include "fuzz/entries/FuzzEntries.h"

#include "fuzz/entries/Scratch.h"

#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/WavDecoder.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/reflect/AssetError.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "game/core/AssetsConfiguration.h"
#include "game/core/AudioConfiguration.h"
#include "game/core/GameplayConfiguration.h"
#include "game/tools/SerializedLevelData.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace fuzzing {
namespace fs = std::filesystem;

namespace {

/// A reader broke a promise of its interface: as much a finding as a crash.
void Require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    // Ends the process at once, so no catch block in the callers can swallow the failure; unlike
    // assert, it also works with NDEBUG defined.
    std::abort();
}

// ReadSettings compares two of these counts, since the first load of a bad input may already leave
// such a copy.
int CorruptCopies(const fs::path& folder) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) ++count;
    return count;
}

}  // namespace

// The scene's file name has no loader's ending: a reference to it as an asset is refused, so the
// input never stays in the shared engine's asset cache.
void ReadScene(Bytes input) {
    const fs::path& assets = AssetsCopy("assets");
    WriteFile(assets / "scenes/Fuzz.scene", input);
    engine::Engine& engine = EngineOver(assets, false);
    try {
        engine::SceneLoader(engine.Assets(), engine.Types()).LoadScene("scenes/Fuzz.scene", "Fuzz", -1);
    } catch (const engine::AssetError&) {
    }
}

void ReadConfiguration(Bytes input) {
    const fs::path& assets = AssetsCopy("configuration", true);
    WriteFile(assets / game::Configuration::Folder / "Fuzz.asset.json", input);
    EngineOver(assets, true);
    // One try covers all three, so the first configuration that refuses its data ends the run and
    // those after it are not reached.
    try {
        game::GameplayConfiguration::instance();
        game::AssetsConfiguration::instance();
        game::AudioConfiguration::instance();
    } catch (const engine::AssetError&) {
    }
}

void ReadSettings(Bytes input) {
    const fs::path& folder = ScratchFolder("settings");
    // Empties the folder of what earlier inputs left, so the counts below concern this input
    // alone.
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    const fs::path file = folder / "settings.json";
    WriteFile(file, input);
    {
        // The inner scope destroys this store before a second one opens the same file. There is no
        // catch: a store has to cope with any bytes and still be able to save.
        engine::SettingsStore store(file);
        Require(store.Save(), "a store saves what it loaded");
    }
    // Counted after the save. If the input left one copy, reloading must still find one; a second
    // would mean the store rejected its own output.
    const int corrupt = CorruptCopies(folder);
    engine::SettingsStore reloaded(file);
    Require(CorruptCopies(folder) == corrupt, "a saved settings file loads again");
}

void ReadWav(Bytes input) {
    try {
        engine::WavData wav = engine::WavDecoder::Decode(input);
        // Checked before the remainder below, which would otherwise divide by zero for a clip
        // without channels.
        Require(wav.channels == 1 || wav.channels == 2, "a clip has one or two channels");
        Require(wav.frequency >= engine::WavDecoder::MinFrequency && wav.frequency <= engine::WavDecoder::MaxFrequency,
                "a clip's rate is within the limits");
        // Samples of the channels are interleaved: six stereo samples are three frames, seven
        // would leave half a frame.
        Require(wav.samples.size() % static_cast<size_t>(wav.channels) == 0, "a clip holds whole frames");
    } catch (const engine::WavError&) {
    }
}

void ReadTexture(Bytes input) {
    const fs::path file = ScratchFolder("texture") / "input.png";
    WriteFile(file, input);
    engine::Texture2D texture;
    if (!texture.LoadImage(file)) return;
    Require(texture.Width() > 0 && texture.Width() <= engine::Texture2D::MaxSide && texture.Height() > 0 &&
                texture.Height() <= engine::Texture2D::MaxSide,
            "a texture's size is within the limits");
    // Four bytes per pixel, so 3 x 2 pixels need 24. Widening before multiplying keeps the product
    // out of int range limits.
    Require(texture.Pixels().size() == static_cast<size_t>(texture.Width()) * static_cast<size_t>(texture.Height()) * 4,
            "a texture holds every pixel");
}

// What the loader of ".controller.json" does, without keeping the controller in the cache.
void ReadController(Bytes input) {
    const fs::path& assets = AssetsCopy("assets");
    const std::string path = "animations/Fuzz.controller.json";
    WriteFile(assets / path, input);
    engine::AssetDatabase& database = EngineOver(assets, false).Assets();
    try {
        engine::LoadContext context(database.DisplayPath(path), database.Types(), nullptr);
        // The controller is dropped at once; only whether reading it ends properly matters.
        engine::AnimatorController::Read(database.ReadJson(path), context);
    } catch (const engine::AssetError&) {
    }
}

void ReadRecord(Bytes input) {
    // A view of the input without a copy. The bytes have no terminating zero, so the length must
    // travel with the pointer.
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    try {
        game::SerializedLevelData record = game::SerializedLevelData::Parse(text, "record.json");
        game::SerializedLevelData again = game::SerializedLevelData::Parse(record.ToJson(), "written.json");
        // Compares the parsed values, not the text, so spacing or field order in the input makes
        // no difference.
        Require(again.LevelName == record.LevelName && again.BallPositions == record.BallPositions &&
                    again.BallCollisions == record.BallCollisions,
                "a record that is read writes out and reads back the same");
    } catch (const engine::AssetError&) {
    }
}

std::span<const Entry> Entries() {
    // Static storage is required because the returned span only points at the array. An eighth
    // entry does not compile until the size is raised.
    static constexpr std::array<Entry, 7> entries = {{
        {"scene", &ReadScene},
        {"configuration", &ReadConfiguration},
        {"settings", &ReadSettings},
        {"wav", &ReadWav},
        {"texture", &ReadTexture},
        {"controller", &ReadController},
        {"record", &ReadRecord},
    }};
    return entries;
}

}  // namespace fuzzing
