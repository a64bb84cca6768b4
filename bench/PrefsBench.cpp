#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/prefs/SqlitePrefsStore.h"

namespace {

// A store in a fresh temp folder, removed afterwards.
class BenchStore {
public:
    BenchStore() {
        _folder = std::filesystem::temp_directory_path() / ("lassodrop-prefsbench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_folder);
        store = eng::SqlitePrefsStore::Open(_folder / "prefs.db");
    }
    ~BenchStore() {
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
    }
    std::unique_ptr<eng::SqlitePrefsStore> store;
    static std::string Key(int i) { return "LevelStars" + std::to_string(i % 64); }

private:
    std::filesystem::path _folder;
};

void BM_PrefsSetInt(benchmark::State& state) {
    BenchStore s;
    std::vector<std::string> keys;
    for (int k = 0; k < 64; ++k) keys.push_back(BenchStore::Key(k));
    int i = 0;
    for (auto _ : state) {
        s.store->SetInt(keys[static_cast<std::size_t>(i % 64)], i);
        ++i;
    }
}
// Writes wait on the disk more than they use the processor: timed (and sized) by the clock on the wall.
BENCHMARK(BM_PrefsSetInt)->UseRealTime();

// What a persisted value does on each change: write, then flush.
void BM_PrefsSetIntAndFlush(benchmark::State& state) {
    BenchStore s;
    std::vector<std::string> keys;
    for (int k = 0; k < 64; ++k) keys.push_back(BenchStore::Key(k));
    int i = 0;
    for (auto _ : state) {
        s.store->SetInt(keys[static_cast<std::size_t>(i % 64)], i);
        s.store->Flush();
        ++i;
    }
}
BENCHMARK(BM_PrefsSetIntAndFlush)->UseRealTime();

void BM_PrefsGetInt(benchmark::State& state) {
    BenchStore s;
    for (int i = 0; i < 64; ++i) s.store->SetInt(BenchStore::Key(i), i);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(s.store->GetInt("LevelStars17", i++));
}
BENCHMARK(BM_PrefsGetInt);

}  // namespace
