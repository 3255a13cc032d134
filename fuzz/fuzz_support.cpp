/*
 * Sets up a fuzz run: a private copy of the asset files, one of them overwritten with the fuzzer's
 * bytes, and an engine with quiet logging and the game's content registered. The fuzz targets call
 * UseDesignFile before QuietEngine, so the new file is in place before the engine exists.
 */
#include "fuzz/fuzz_support.h"

#include "tooling/drive/drive_script_commands.h"

#include "engine/base/log.h"
#include "game/data/design_data.h"
#include "game/scenes/game_scenes.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzz {

namespace {
// One folder per fuzzing process, filled once with the shipped files.
const std::filesystem::path& PrivateAssets() {
    static const std::filesystem::path dir = [] {
        const auto path = std::filesystem::temp_directory_path() / ("herodrive-fuzz-" + std::to_string(getpid()));
        // A folder left by an earlier process with the same id would otherwise mix in stale files.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        for (const auto& entry : std::filesystem::directory_iterator(HERODRIVE_ASSETS_DIR))
            if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), path / entry.path().filename());
        setenv("HERODRIVE_ASSETS", path.c_str(), 1);
        std::atexit([] { std::filesystem::remove_all(PrivateAssets()); });
        return path;
    }();
    return dir;
}
} // namespace

std::unique_ptr<engine::Engine> QuietEngine() {
    engine::SetLogQuiet(true);
    engine::EngineOptions options;
    options.inMemoryStore = true;
    options.lockstepLoads = true;
    auto engine = std::make_unique<engine::Engine>(options);
    game::RegisterGameContent();
    game::RegisterDriveScriptCommands(); // as a scripted run of the app has them
    return engine;
}

void UseDesignFile(const std::string& fileName, const std::uint8_t* data, std::size_t size) {
    std::ofstream(PrivateAssets() / fileName, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // The stream above is a temporary and is closed by now, so the file is fully written before
    // the old data is dropped.
    game::ForgetDesignData();
}

} // namespace fuzz
