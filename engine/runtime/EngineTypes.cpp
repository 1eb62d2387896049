/*
 * Registers the audio clip asset type under the name "AudioClip".
 */
#include "engine/runtime/EngineTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& types) {
    types.Asset<AudioClip>("AudioClip");
}

}  // namespace engine
