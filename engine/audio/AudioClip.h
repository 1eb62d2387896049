#pragma once
// A sound clip asset, named by its file path under the assets folder (a WAV file). The clip's
// samples are read by the audio system when the clip is first played.
#include "engine/assets/Asset.h"

namespace engine {

class AudioClip : public Asset {};

}  // namespace engine
