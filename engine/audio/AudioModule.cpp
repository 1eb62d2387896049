#include "engine/audio/AudioModule.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Engine.h"

namespace engine {

void InstallAudio(Engine& engine) {
    AudioSource::Register(engine.Types());
    // Clips read their file on first use, so a scene naming a missing clip still loads.
    engine.Assets().RegisterLoader(".wav", [](AssetDatabase& assets, const std::string& path) {
        return std::make_unique<AudioClip>(assets.DisplayPath(path));
    });
    engine.AddSystem(std::make_unique<AudioSystem>(engine));
}

}  // namespace engine
