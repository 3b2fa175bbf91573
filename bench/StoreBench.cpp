// The cost of a profile write on a real SQLite file: a plain write goes into the open
// transaction; a write with a save commits it (and waits for the disk).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/SqliteProfileStore.h"

namespace {

/// A profile in a fresh temp folder, removed at the end.
class TempProfile {
public:
    TempProfile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "laga-store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
        std::string error;
        store_ = laga::SqliteProfileStore::open(folder_ / "profile.db", &error);
        if (!store_) error_ = error;
    }
    ~TempProfile() {
        store_.reset();
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    TempProfile(const TempProfile&) = delete;
    TempProfile& operator=(const TempProfile&) = delete;

    laga::SqliteProfileStore* store() { return store_.get(); }
    const std::string& error() const { return error_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<laga::SqliteProfileStore> store_;
    std::string error_ = "could not make a temp folder";
};

void BM_StoreSetInt(benchmark::State& state) {
    TempProfile profile;
    if (!profile.store()) return state.SkipWithError(profile.error().c_str());
    int32_t coin = 0;
    for (auto _ : state) profile.store()->setInt("coin", ++coin);
}
BENCHMARK(BM_StoreSetInt);

void BM_StoreSetIntAndSave(benchmark::State& state) {
    TempProfile profile;
    if (!profile.store()) return state.SkipWithError(profile.error().c_str());
    int32_t coin = 0;
    for (auto _ : state) {
        profile.store()->setInt("coin", ++coin);
        profile.store()->save();
    }
}
BENCHMARK(BM_StoreSetIntAndSave)->Unit(benchmark::kMicrosecond);

}  // namespace
