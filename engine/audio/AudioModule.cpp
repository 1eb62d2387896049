#include "engine/audio/AudioModule.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/reflect/AssetError.h"
#include "engine/runtime/Engine.h"

namespace engine {

void InstallAudio(Engine& engine) {
    AudioSource::Register(engine.Types());
    // A clip's header is checked as it loads, so a scene naming a clip the mixer cannot play is
    // refused; its samples are read on first use, and a scene naming a missing clip still loads.
    engine.Assets().RegisterLoader(".wav", [](AssetDatabase& assets, const std::string& path) {
        auto clip = std::make_unique<AudioClip>(assets.DisplayPath(path));
        if (std::string problem = clip->HeaderProblem(); !problem.empty()) throw AssetError(assets.DisplayPath(path), "", problem);
        return clip;
    });
    engine.AddSystem(std::make_unique<AudioSystem>(engine));
}

}  // namespace engine
