// Cost of the save store's operations on the frame thread: a durable single write, the game's save of
// three entries as one group, a read, and opening an existing store (which checks its integrity).
#include "engine/storage/Key_Value_Store.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Gives a path with no earlier store behind it, even when the benchmark library calls a function
// again to settle its iteration count. The process id keeps runs going on at once out of one
// another's files.
std::filesystem::path Bench_File(const char* name) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("frosting-bench-storage-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / name;
    // SQLite names its side files this way; one left over could carry old data into the new store.
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(file.string() + suffix);
    return file;
}

// Deletes the file's whole parent folder, so pass only paths made by Bench_File. A failure is
// ignored, not thrown.
void Remove_Folder(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove_all(file.parent_path(), ignored);
}

void Set_Int_Durable(benchmark::State& state) {
    const auto file = Bench_File("single.db");
    {
        // The inner block closes the store before its folder is removed.
        Engine::Key_Value_Store store;
        store.Open(file);
        int value = 0;
        for (auto _ : state)
            store.Set_Int("Coins", ++value);
    }
    Remove_Folder(file);
}
BENCHMARK(Set_Int_Durable)->Unit(benchmark::kMicrosecond);

void Save_Group_Of_Three(benchmark::State& state) {
    const auto file = Bench_File("group.db");
    {
        Engine::Key_Value_Store store;
        store.Open(file);
        int value = 0;
        for (auto _ : state) {
            // Made anew per iteration, so the time covers starting the group, three sets and the
            // commit.
            Engine::Write_Group group(store);
            store.Set_Int("Coins", ++value);
            store.Set_Int("Current_Level_Index", value);
            store.Set_Int("Save_Data_Version", 1);
            benchmark::DoNotOptimize(group.Commit());
        }
    }
    Remove_Folder(file);
}
BENCHMARK(Save_Group_Of_Three)->Unit(benchmark::kMicrosecond);

void Get_Int(benchmark::State& state) {
    const auto file = Bench_File("read.db");
    {
        Engine::Key_Value_Store store;
        store.Open(file);
        // Stored first, so the reads find 12 and do not fall back to the default 0.
        store.Set_Int("Coins", 12);
        for (auto _ : state)
            benchmark::DoNotOptimize(store.Get_Int("Coins", 0));
    }
    Remove_Folder(file);
}
BENCHMARK(Get_Int)->Unit(benchmark::kMicrosecond);

void Open_Existing(benchmark::State& state) {
    const auto file = Bench_File("open.db");
    {
        // Closed at the end of this block, so the loop below opens a file that already exists.
        Engine::Key_Value_Store store;
        store.Open(file);
        for (const char* key : {"Coins", "Current_Level_Index", "Save_Data_Version"})
            store.Set_Int(key, 1);
    }
    for (auto _ : state) {
        // Destroyed at the end of the iteration, so the time includes closing as well as opening.
        Engine::Key_Value_Store store;
        benchmark::DoNotOptimize(store.Open(file));
    }
    Remove_Folder(file);
}
BENCHMARK(Open_Existing)->Unit(benchmark::kMicrosecond);

} // namespace
