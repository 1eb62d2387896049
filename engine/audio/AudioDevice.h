#pragma once
// The platform's sound output: an SDL audio device whose callback pulls frames from the mixer.
// Opening fails on machines without a sound card; the caller then mixes silently.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioMixer;

class AudioDevice {
public:
    /// Opens the default output at the mixer's format and starts it; nullptr (with `error`
    /// set) when there is no usable device.
    static std::unique_ptr<AudioDevice> Open(AudioMixer& mixer, std::string& error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// The name of the SDL driver in use ("pulseaudio", "alsa", "dummy"…).
    const std::string& Driver() const { return _driver; }

private:
    AudioDevice(uint32_t device, std::string driver) : _device(device), _driver(std::move(driver)) {}
    static void Callback(void* mixer, uint8_t* stream, int bytes);

    uint32_t _device;
    std::string _driver;
};

}  // namespace engine
