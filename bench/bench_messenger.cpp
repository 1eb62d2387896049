// Cost of an event-bus broadcast against calling the same listeners through std::function.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/Messenger.h"

namespace {

struct Counter {
    long total = 0;
    void OnValue(int value) { total += value; }
};

void BM_MessengerBroadcast(benchmark::State& state) {
    // The listener count is part of the event name, so the runs with 1, 10 and 100 listeners each
    // broadcast on an event of their own.
    const std::string event = "BenchBroadcast." + std::to_string(state.range(0));
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    // Callbacks are built from element addresses, so the vector must not grow while they are
    // registered.
    for (Counter& counter : counters)
        game::Messenger<int>::AddListener(event, game::Callback<int>(&counter, &Counter::OnValue));

    int value = 0;
    for (auto _ : state) {
        game::Messenger<int>::Broadcast(event, ++value);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(counters.front().total);

    // The library may call this function several times with the same argument, and so the same
    // event name. Listeners left registered would add to the next call's count and point into a
    // destroyed vector.
    for (Counter& counter : counters)
        game::Messenger<int>::RemoveListener(event, game::Callback<int>(&counter, &Counter::OnValue));
    // An item is one listener call, so a broadcast to 100 listeners counts as 100, the same unit
    // as in BM_StdFunctionLoop.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MessengerBroadcast)->Arg(1)->Arg(10)->Arg(100);

void BM_StdFunctionLoop(benchmark::State& state) {
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    std::vector<std::function<void(int)>> listeners;
    for (Counter& counter : counters) listeners.emplace_back([&counter](int value) { counter.OnValue(value); });

    int value = 0;
    for (auto _ : state) {
        ++value;
        for (const std::function<void(int)>& listener : listeners) listener(value);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(counters.front().total);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StdFunctionLoop)->Arg(1)->Arg(10)->Arg(100);

void BM_MessengerBroadcastWithoutListeners(benchmark::State& state) {
    int value = 0;
    for (auto _ : state) game::Messenger<int>::Broadcast("BenchBroadcast.Nobody", ++value);
}
BENCHMARK(BM_MessengerBroadcastWithoutListeners);

}  // namespace

BENCHMARK_MAIN();
