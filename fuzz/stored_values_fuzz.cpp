// Stored values as another tool, an older game or a damaged disk may have left them: the input
// is a list of rows written straight into the progress database (any key the game reads, any
// type tag, any SQLite value), which the game then opens and reads through its own readers —
// counts, unlock strings — and its start-up flow up to the menu.
#include "fuzz/fuzz_support.h"

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/store/prefs.h"
#include "game/scenes/game_scenes.h"
#include "game/state/game_enums.h"
#include "game/state/game_enums_manager.h"
#include "game/state/unlock_string.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kKeys[] = {
    game::Keys::coins,          game::Keys::vehicle,    game::Keys::character,           game::Keys::levels,
    game::Keys::mobilecontrols, game::Keys::playername, game::Keys::showplayernamepopup, game::Keys::ingamesessions,
};

// Row records: key index, type tag, value kind (int, float, text, blob, null), payload length,
// payload bytes. Writes each as a row; stops at the first incomplete record.
void WriteRows(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1, &insert, nullptr);
    std::size_t i = 0;
    while (insert && i + 4 <= size) {
        const char* key = kKeys[data[i] % std::size(kKeys)];
        const int tag = static_cast<std::int8_t>(data[i + 1]);
        const int kind = data[i + 2] % 5;
        const std::size_t length = data[i + 3];
        i += 4;
        if (i + length > size) break;
        const std::uint8_t* payload = data + i;
        i += length;
        sqlite3_reset(insert);
        sqlite3_bind_text(insert, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_int(insert, 2, tag);
        if (kind == 0 || kind == 1) {
            std::uint8_t raw[8] = {};
            std::memcpy(raw, payload, length < 8 ? length : 8);
            if (kind == 0) {
                sqlite3_int64 v = 0;
                std::memcpy(&v, raw, 8);
                sqlite3_bind_int64(insert, 3, v);
            } else {
                double v = 0;
                std::memcpy(&v, raw, 8);
                sqlite3_bind_double(insert, 3, v);
            }
        } else if (kind == 2) {
            sqlite3_bind_text(insert, 3, reinterpret_cast<const char*>(payload), static_cast<int>(length),
                              SQLITE_TRANSIENT);
        } else if (kind == 3) {
            sqlite3_bind_blob(insert, 3, payload, static_cast<int>(length), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_null(insert, 3);
        }
        sqlite3_step(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::SetLogQuiet(true);
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("herodrive-fuzz-store-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::PrefsStore::Open(dir); // makes the database with its table
    WriteRows(dir / "prefs.sqlite3", data, size);

    engine::EngineOptions options;
    options.dataDir = dir;
    options.lockstepLoads = true;
    engine::Engine engine(options);
    game::RegisterGameContent();
    const std::string vehicles = game::GameEnumsManager::VehiclesUnlocked();
    const std::string characters = game::GameEnumsManager::CharactersUnlocked();
    for (int slot = -1; slot <= 25; ++slot) {
        game::UnlockString::IsOpen(vehicles, slot);
        game::UnlockString::IsOpen(characters, slot);
    }
    game::UnlockString::Open(vehicles, game::GameEnumsManager::LevelsUnlocked() % 64);
    game::GameEnumsManager::TotalCoins();
    game::GameEnums::PlayerName();
    game::GameEnums::ShowPlayerNAmePopup();
    engine.Boot("Splash");
    engine.RunFor(4.f);
    return 0;
}
