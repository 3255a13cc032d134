// PrefsStore on real SQLite files: round trips, types, deletion, persistence, write failures.
#include "engine/store/prefs.h"
#include "tests/engine/store/store_test_support.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

using storetest::RawDb;
using storetest::StoreLogCapture;
using storetest::TempDir;

// Key and value are std::string and not C strings because one case has NUL bytes inside both.
struct StringCase {
    const char* name;
    std::string key;
    std::string value;
};

// The keys must differ from each other, since a later test counts one row per case. The NUL case
// passes its lengths, 7 and 5; without them the strings would end at the first NUL as "nul" and
// "a". The unicode literal is split before the letter e, which would otherwise be read as another
// hex digit of \x9F. The last value is 1,048,576 + 3 bytes long.
std::vector<StringCase> StringCases() {
    return {
        {"plain", "player.name", "Ann"},
        {"empty key", "", "value under the empty key"},
        {"empty value", "empty", ""},
        {"quotes", "it's \"quoted\"", "O'Brien said \"hi\" -- 'again'"},
        {"sql in key and value", "'; DROP TABLE prefs; --", "x'); DELETE FROM prefs; --"},
        {"unicode", "name.\xC3\xA9t\xC3\xA9",
         "Stra\xC3\x9F"
         "e \xE2\x9C\x93 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x9A\x97"},
        {"embedded NUL", std::string("nul\0key", 7), std::string("a\0b\0c", 5)},
        {"1 MB", "big", std::string(1 << 20, 'x') + "end"},
    };
}

// The position in the list becomes part of the key, as in int.0. 42 must stay out of this list and
// the next, because ExpectAll passes it as the default and could not tell it from a missing value.
const std::vector<int> kInts = {0, 1, -1, 1'000'000, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};

// SQLite keeps reals as 8-byte doubles, which hold each of these floats exactly, so the bits can
// be expected back unchanged. NaN is handled apart in WriteAll.
const std::vector<float> kFloats = {0.f,
                                    -0.f,
                                    0.1f,
                                    3.14159265f,
                                    -2.5e-7f,
                                    std::numeric_limits<float>::denorm_min(),
                                    std::numeric_limits<float>::min(),
                                    std::numeric_limits<float>::max(),
                                    std::numeric_limits<float>::lowest(),
                                    std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity()};

// Writes one row per value under keys that ExpectAll builds again in the same way; the two must be
// changed together.
void WriteAll(PrefsStore& store) {
    for (const auto& c : StringCases())
        store.SetString(c.key, c.value);
    for (std::size_t i = 0; i < kInts.size(); ++i)
        store.SetInt("int." + std::to_string(i), kInts[i]);
    for (std::size_t i = 0; i < kFloats.size(); ++i)
        store.SetFloat("float." + std::to_string(i), kFloats[i]);
    // SQLite turns a bound NaN into NULL, so its bits cannot be counted on, and ExpectAll asks
    // only that some NaN comes back.
    store.SetFloat("float.nan", std::numeric_limits<float>::quiet_NaN());
}

void ExpectAll(const PrefsStore& store) {
    for (const auto& c : StringCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(store.HasKey(c.key));
        // The default differs from all the stored values, the empty one included, so a lost row
        // cannot pass for an empty string.
        const std::string read = store.GetString(c.key, "default");
        // The size is checked on its own, and the contents inside EXPECT_TRUE, so that a failure
        // gives the lengths without printing a megabyte of text.
        EXPECT_EQ(read.size(), c.value.size());
        EXPECT_TRUE(read == c.value);
    }
    for (std::size_t i = 0; i < kInts.size(); ++i)
        EXPECT_EQ(store.GetInt("int." + std::to_string(i), 42), kInts[i]);
    // Compared bit for bit, so -0 and the denormals count.
    for (std::size_t i = 0; i < kFloats.size(); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat("float." + std::to_string(i), 42.f)),
                  std::bit_cast<std::uint32_t>(kFloats[i]))
            << "float " << kFloats[i];
    EXPECT_TRUE(std::isnan(store.GetFloat("float.nan", 42.f)));
}

// The same checks run on the live store and again on a second one opened after the first is gone,
// so the second round has to come from the file. The row count adds up to 8 strings + 6 ints + 11
// floats + 1 NaN = 26; a DELETE or DROP run from the stored text would change it.
TEST(PrefsStoreTest, ValuesRoundTripAndSurviveReopening) {
    TempDir dir;
    {
        auto store = PrefsStore::Open(dir.path());
        EXPECT_EQ(store->path(), dir.file());
        WriteAll(*store);
        ExpectAll(*store);
    }
    auto reopened = PrefsStore::Open(dir.path());
    ExpectAll(*reopened);
    // WAL mode is recorded in the database file itself, so a separate connection sees it too.
    EXPECT_EQ(RawDb(dir.file()).QueryText("PRAGMA journal_mode"), "wal");
    // The SQL-looking key and value were stored as data, not run.
    EXPECT_EQ(RawDb(dir.file()).QueryText("SELECT count(*) FROM prefs"),
              std::to_string(StringCases().size() + kInts.size() + kFloats.size() + 1));
}

TEST(PrefsStoreTest, InMemoryStoresRoundTripAndAreSeparate) {
    auto a = PrefsStore::OpenInMemory();
    auto b = PrefsStore::OpenInMemory();
    EXPECT_TRUE(a->path().empty());
    WriteAll(*a);
    ExpectAll(*a);
    // WriteAll has put int.0 into the first store, so finding it here would mean that the two
    // share one database.
    EXPECT_FALSE(b->HasKey("int.0"));
}

TEST(PrefsStoreTest, OpenCreatesMissingDataFolders) {
    TempDir dir;
    // Neither of the two levels exists yet, so opening has to create the parent as well.
    const auto nested = dir.path() / "a" / "b";
    auto store = PrefsStore::Open(nested);
    store->SetInt("coins", 3);
    EXPECT_EQ(store->path(), nested / "prefs.sqlite3");
    EXPECT_TRUE(std::filesystem::is_regular_file(nested / "prefs.sqlite3"));
}

// A default-constructed view has no data pointer; it must still mean "", not SQL NULL.
TEST(PrefsStoreTest, EmptyViewsWithoutDataAreEmptyText) {
    auto store = PrefsStore::OpenInMemory();
    // SQLite binds a null text pointer as NULL, and NULL equals nothing in SQL, so a key stored
    // that way would not be found by the lookup for "" below.
    store->SetInt(std::string_view{}, 5);
    store->SetString("no.data", std::string_view{});
    EXPECT_EQ(store->GetInt("", 0), 5);
    EXPECT_TRUE(store->HasKey("no.data"));
    EXPECT_EQ(store->GetString("no.data", "default"), "");
}

enum class Kind { Int, Float, String };

// Writes key as kind; reads it back as every kind. Only the matching getter sees the value; the
// others give their default. Rewriting the key as another kind changes its type.
TEST(PrefsStoreTest, ReadingAsAnotherTypeGivesTheDefault) {
    auto store = PrefsStore::OpenInMemory();
    EXPECT_EQ(store->GetInt("coins", 7), 7);
    EXPECT_EQ(store->GetFloat("coins", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("coins", "none"), "none");
    EXPECT_FALSE(store->HasKey("coins"));

    // The order gives four changes of type on one key: text to int, int to float, float to int and
    // int to text. Each round overwrites the row of the round before.
    for (Kind written : {Kind::String, Kind::Int, Kind::Float, Kind::Int, Kind::String}) {
        SCOPED_TRACE(static_cast<int>(written));
        switch (written) {
        case Kind::Int:
            store->SetInt("coins", 5);
            break;
        case Kind::Float:
            store->SetFloat("coins", 5.f);
            break;
        case Kind::String:
            store->SetString("coins", "5");
            break;
        }
        EXPECT_TRUE(store->HasKey("coins"));
        // The value is 5 in all three forms, so only the stored type can decide. After the text
        // "5" is written, GetInt must give 7 and not a converted 5.
        EXPECT_EQ(store->GetInt("coins", 7), written == Kind::Int ? 5 : 7);
        EXPECT_EQ(store->GetFloat("coins", 1.5f), written == Kind::Float ? 5.f : 1.5f);
        EXPECT_EQ(store->GetString("coins", "none"), written == Kind::String ? "5" : "none");
    }
}

TEST(PrefsStoreTest, DeleteKeyRemovesOnlyThatKeyAndStaysDeleted) {
    TempDir dir;
    {
        auto store = PrefsStore::Open(dir.path());
        store->SetInt("coins", 10);
        store->SetString("name", "Ann");
        store->DeleteKey("coins");
        // Deleting a key that was never set must do nothing, and the checks below show the other
        // key untouched.
        store->DeleteKey("never.set");
        EXPECT_FALSE(store->HasKey("coins"));
        EXPECT_EQ(store->GetInt("coins", 9), 9);
        EXPECT_EQ(store->GetString("name"), "Ann");
    }
    auto reopened = PrefsStore::Open(dir.path());
    EXPECT_FALSE(reopened->HasKey("coins"));
    EXPECT_TRUE(reopened->HasKey("name"));
}

// Rows another tool wrote that no typed getter can return faithfully read as the default.
TEST(PrefsStoreTest, RowsWrittenByOtherToolsThatDoNotFitReadAsDefault) {
    TempDir dir;
    PrefsStore::Open(dir.path()); // creates the file and its table
    // The second column is the type: 1 for the int rows, 2 for the float and 3 for the string.
    // 1099511627776 is 2 to the power 40, whose low 32 bits are zero, so a plain cut to int would
    // read 0 instead of 7. SQLite's own conversion would likewise make 0 out of 'abc' and the text
    // "12" out of 12, and 1e300 is far above the largest float, about 3.4e38.
    RawDb(dir.file())
        .Exec("INSERT INTO prefs VALUES ('int.too.big', 1, 1099511627776), ('int.as.text', 1, 'abc'), "
              "('float.too.big', 2, 1e300), ('string.as.int', 3, 12)");
    auto store = PrefsStore::Open(dir.path());
    EXPECT_EQ(store->GetInt("int.too.big", 7), 7);
    EXPECT_EQ(store->GetInt("int.as.text", 7), 7);
    EXPECT_EQ(store->GetFloat("float.too.big", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("string.as.int", "none"), "none");
}

// A write SQLite refuses is logged once per call, leaves the old value, and never throws.
TEST(PrefsStoreTest, FailedWritesAreLoggedOnceEachAndKeepTheOldValue) {
    TempDir dir;
    auto store = PrefsStore::Open(dir.path());
    store->SetInt("coins", 5);
    // The triggers are made through a second connection while the store stays open; they live in
    // the database file, so they apply to the store's writes too. RAISE(ABORT) undoes the
    // statement that fired it, which is why the old row remains.
    RawDb(dir.file())
        .Exec("CREATE TRIGGER no_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'writes refused'); END;"
              "CREATE TRIGGER no_delete BEFORE DELETE ON prefs BEGIN SELECT RAISE(ABORT, 'writes refused'); END;");
    // Capturing begins after the successful write and the setup, so the count covers just the four
    // refused calls below.
    StoreLogCapture logs;
    store->SetInt("coins", 6);
    store->SetFloat("volume", 0.5f);
    store->SetString("name", "Ann");
    store->DeleteKey("coins");
    const auto lines = logs.lines();
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& line : lines)
        EXPECT_NE(line.find("writes refused"), std::string::npos) << line;
    EXPECT_EQ(store->GetInt("coins"), 5);
    // Unlike coins, volume had no earlier value, so its refused write must leave no row behind.
    EXPECT_FALSE(store->HasKey("volume"));

    // With the triggers gone the same store object must write again without being reopened, and
    // the log must stay at four lines.
    RawDb(dir.file()).Exec("DROP TRIGGER no_insert; DROP TRIGGER no_delete;");
    store->SetInt("coins", 6);
    EXPECT_EQ(store->GetInt("coins"), 6);
    EXPECT_EQ(logs.lines().size(), 4u);
}

} // namespace
} // namespace engine
