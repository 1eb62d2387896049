#pragma once
// Sound: audio sources, WAV clips and the mixer on the SDL audio device.
namespace engine {

class Engine;
void InstallAudio(Engine& engine);

}  // namespace engine
