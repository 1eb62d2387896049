// Cost of the mixer's audio callback: one 512-frame buffer (about 12 ms of sound) with a number
// of voices playing, the game's worst moments being a dozen overlapping effects over two loops.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

void BM_MixBuffer(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    const bool pitched = state.range(1) != 0;
    std::vector<float> samples(44100);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.1f * std::sin(0.05f * static_cast<float>(i));
    auto clip = engine::AudioClip::Create("bench", 1, engine::AudioClip::MixFrequency, samples);

    engine::AudioMixer mixer;
    int channel = mixer.OpenChannel(0.8f, pitched ? 1.13f : 1.0f);
    mixer.Play(channel, *clip, true);
    for (int v = 1; v < voices; ++v) {
        int own = mixer.OpenChannel(0.5f, pitched ? 0.9f : 1.0f);
        mixer.Play(own, *clip, true);  // looping, so the count holds for the whole run
    }
    std::vector<float> buffer(512 * engine::AudioMixer::OutputChannels);
    for (auto _ : state) {
        mixer.Mix(buffer.data(), 512);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 512);
    state.counters["voices"] = voices;
}
BENCHMARK(BM_MixBuffer)->ArgsProduct({{1, 16, 64}, {0, 1}});

}  // namespace

BENCHMARK_MAIN();
