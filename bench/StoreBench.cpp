// The profile store on a real SQLite file: what a write and a save cost the frame thread, and
// what the writer thread's commit costs beside a raw SQLite WAL + synchronous NORMAL one-row
// commit, measured in pairs in the same run. Figures are p50 and p99 in microseconds.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/SqliteProfileStore.h"

namespace {

using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

double microsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

void setCounters(benchmark::State& state, const std::string& name,
                 const std::vector<double>& micros) {
    state.counters[name + "p50_us"] = percentile(micros, 0.5);
    state.counters[name + "p99_us"] = percentile(micros, 0.99);
}

/// A fresh temp folder, removed at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "laga-store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    [[nodiscard]] std::filesystem::path operator/(const std::string& name) const {
        return path_ / name;
    }

private:
    std::filesystem::path path_;
};

/// A profile such as a player has: a few dozen keys.
std::unique_ptr<laga::SqliteProfileStore> openProfile(const std::filesystem::path& file,
                                                      std::string* error) {
    auto store = laga::SqliteProfileStore::open(file, error);
    if (store && store->entries().empty()) {
        for (int i = 0; i < 40; ++i) store->setInt("skin_baju" + std::to_string(i), i % 2);
        store->setInt("coin", 1000);
        store->setString("username", "Budi");
        store->flush();
    }
    return store;
}

/// The first write of a session, on the frame thread: the store was just opened.
void BM_StoreFirstWriteOfASession(benchmark::State& state) {
    TempFolder folder;
    const auto file = folder / "profile.db";
    std::vector<double> micros;
    int32_t coin = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        std::string error;
        auto store = openProfile(file, &error);
        if (!store) return state.SkipWithError(error.c_str());
        state.ResumeTiming();
        const auto t0 = Clock::now();
        store->setInt("coin", ++coin);
        micros.push_back(microsSince(t0));
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    setCounters(state, "", micros);
}
BENCHMARK(BM_StoreFirstWriteOfASession)->Iterations(300)->UseRealTime();

/// A write and a save on the frame thread, one pair every 2 ms (a kill's pay-out every few
/// frames), while the writer commits each.
void BM_StoreSetIntAndSave(benchmark::State& state) {
    TempFolder folder;
    std::string error;
    auto store = openProfile(folder / "profile.db", &error);
    if (!store) return state.SkipWithError(error.c_str());
    std::vector<double> micros;
    int32_t coin = 1000;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        store->setInt("coin", ++coin);
        store->save();
        micros.push_back(microsSince(t0));
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        state.ResumeTiming();
    }
    setCounters(state, "", micros);
}
BENCHMARK(BM_StoreSetIntAndSave)->Iterations(1000)->UseRealTime();

/// A raw SQLite connection set up as the store's writer is, on the same table.
class RawWal {
public:
    explicit RawWal(const std::filesystem::path& file) {
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(db_,
                     "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                     "CREATE TABLE IF NOT EXISTS profile (key TEXT PRIMARY KEY NOT NULL, value "
                     "NOT NULL) WITHOUT ROWID;",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_,
                           "INSERT INTO profile (key, value) VALUES (?1, ?2) ON CONFLICT (key) "
                           "DO UPDATE SET value = excluded.value",
                           -1, &upsert_, nullptr);
    }
    ~RawWal() {
        sqlite3_finalize(upsert_);
        sqlite3_close_v2(db_);
    }
    RawWal(const RawWal&) = delete;
    RawWal& operator=(const RawWal&) = delete;

    /// One committed row; returns the time from BEGIN to COMMIT in microseconds.
    double commitOneRow(int32_t value) {
        const auto t0 = Clock::now();
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(upsert_, 1, "coin", 4, SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, value);
        sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        return microsSince(t0);
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

/// The writer's one-row commit (BEGIN to COMMIT on its thread) against the raw one, in pairs;
/// also the time from a write to its being durable, as `flush` sees it.
void BM_StoreCommitBesideRawWal(benchmark::State& state) {
    TempFolder folder;
    std::string error;
    auto store = openProfile(folder / "profile.db", &error);
    if (!store) return state.SkipWithError(error.c_str());
    RawWal raw(folder / "raw.db");
    for (int i = 0; i < 40; ++i) raw.commitOneRow(i);
    store->keepCommitTimes();
    std::vector<double> rawMicros;
    std::vector<double> durableMicros;
    int32_t coin = 1000;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        store->setInt("coin", ++coin);
        store->flush();
        durableMicros.push_back(microsSince(t0));
        rawMicros.push_back(raw.commitOneRow(coin));
    }
    std::vector<double> storeMicros;
    for (int64_t ns : store->commitTimes()) storeMicros.push_back(static_cast<double>(ns) / 1000);
    setCounters(state, "store_", storeMicros);
    setCounters(state, "raw_", rawMicros);
    setCounters(state, "durable_", durableMicros);
    state.counters["ratio_p50"] = percentile(storeMicros, 0.5) / percentile(rawMicros, 0.5);
    state.counters["ratio_p99"] = percentile(storeMicros, 0.99) / percentile(rawMicros, 0.99);
}
BENCHMARK(BM_StoreCommitBesideRawWal)->Iterations(3000)->UseRealTime();

}  // namespace
