// What the player waits for at the table's start: the magic-action catalogue read from a
// large INI file (2,048 items in eight types, about 240 KB).

#include "core/CAction_Manager.h"
#include "platform/sys/Path.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Writes a generated INI file into a fresh temporary folder, then times a catalogue manager that
// loads it. Generating the text and removing the folder lie outside the loop.
void BM_LoadLargeActionCatalogue(benchmark::State& state)
{
    std::string folder = (std::filesystem::temp_directory_path() / "qorb-bench-catalogue-XXXXXX").string();
    // mkdtemp puts the real name into the string in place, so folder is usable only after this
    // call.
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    platform::MakeFolders(folder + "/config");
    constexpr int kTypes = 8, kItems = 256;
    std::string ini = "[PUBLIC]\r\ntypecount=" + std::to_string(kTypes) + "\r\n";
    for (int t = 0; t < kTypes; ++t) {
        ini += "[TYPE" + std::to_string(t) + "]\r\nitemcount=" + std::to_string(kItems) + "\r\n";
        // IDs continue across the types, so none repeats: item 5 of type 3 gets 3 * 256 + 5 = 773.
        for (int i = 0; i < kItems; ++i) {
            const std::string n = "item" + std::to_string(i);
            ini += n + "ID=" + std::to_string(t * kItems + i) + "\r\n" + n + "name=action " + n + "\r\n" + n +
                   "price=100\r\n" + n + "preview=" + n + ".png\r\n" + n + "swf=" + n + ".gif\r\n" + n +
                   "showsize=250,250\r\n";
        }
    }
    platform::WriteFileAtomically(folder + "/config/actionconfig.ini", ini);
    for (auto _ : state) {
        // A new manager for each pass, so no load meets entries of an earlier one; its destruction
        // is timed too.
        CAction_Manager manager;
        manager.SetFolder(folder);
        manager.LoadConfig();
        benchmark::DoNotOptimize(manager.GetItems().size());
    }
    state.counters["file_bytes"] = double(ini.size());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadLargeActionCatalogue)->Unit(benchmark::kMillisecond);

} // namespace
