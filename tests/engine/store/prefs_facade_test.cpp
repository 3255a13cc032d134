// The static Prefs facade: defaults when nothing is bound, forwarding when a store is, and the
// write observer.
#include "engine/store/prefs.h"
#include "tests/engine/store/store_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Drives the static Prefs calls with no store, an in-memory store and a store on disk, while an
// observer records what it is told in seen. The bound store and the observer are static state that
// outlives a test, so SetUp and TearDown both reset them. Tests own their store and bind it by raw
// pointer, then compare the facade, the store and the recorded pairs.
class PrefsFacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Bind(nullptr);
        Prefs::SetWriteObserver([this](std::string_view key, std::string_view value) {
            // The views are copied into strings because they do not own their text and seen is
            // read long after the call.
            seen.emplace_back(std::string(key), std::string(value));
        });
    }
    void TearDown() override {
        Prefs::Bind(nullptr);
        // The observer captures this fixture, so it has to be removed before the fixture is
        // destroyed.
        Prefs::SetWriteObserver({});
    }

    std::vector<std::pair<std::string, std::string>> seen;
};

TEST_F(PrefsFacadeTest, UnboundGettersGiveDefaultsAndSettersDoNothing) {
    EXPECT_EQ(Prefs::Bound(), nullptr);
    Prefs::SetInt("coins", 5);
    Prefs::SetFloat("volume", 0.5f);
    Prefs::SetString("name", "Ann");
    Prefs::DeleteKey("coins");
    // The default differs from the 5 written above, so a 7 shows that the write was dropped and
    // not kept somewhere.
    EXPECT_EQ(Prefs::GetInt("coins", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("volume", 1.5f), 1.5f);
    EXPECT_EQ(Prefs::GetString("name", "none"), "none");
    EXPECT_FALSE(Prefs::HasKey("coins"));
    EXPECT_TRUE(seen.empty());
}

TEST_F(PrefsFacadeTest, BoundStoreSeesFacadeWritesAndViceVersa) {
    auto store = PrefsStore::OpenInMemory();
    Prefs::Bind(store.get());
    EXPECT_EQ(Prefs::Bound(), store.get());

    Prefs::SetInt("coins", 5);
    Prefs::SetFloat("volume", 0.25f);
    Prefs::SetString("name", "Ann");
    EXPECT_EQ(store->GetInt("coins"), 5);
    EXPECT_EQ(store->GetFloat("volume"), 0.25f);
    EXPECT_EQ(store->GetString("name"), "Ann");

    store->SetInt("coins", 8);
    EXPECT_EQ(Prefs::GetInt("coins"), 8);
    // The key holds the integer 8, and reading it as a string gives the default, not the text "8".
    EXPECT_EQ(Prefs::GetString("coins", "none"), "none");
    Prefs::DeleteKey("coins");
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_FALSE(Prefs::HasKey("coins"));
    EXPECT_TRUE(Prefs::HasKey("name"));

    Prefs::Bind(nullptr);
    EXPECT_EQ(Prefs::GetString("name", "none"), "none");
}

TEST_F(PrefsFacadeTest, ObserverSeesEachCommittedWriteAsText) {
    auto store = PrefsStore::OpenInMemory();
    Prefs::Bind(store.get());
    Prefs::SetInt("coins", -12);
    Prefs::SetFloat("volume", 0.1f);
    Prefs::SetFloat("gain", 1e-7f);
    Prefs::SetString("name", "Ann 'the' \"driver\"");
    Prefs::SetString("note", "");
    Prefs::DeleteKey("name");
    store->SetInt("direct", 1); // written past the facade: not the observer's business
    // Floats arrive in short form, 0.1 and not 0.100000001. A deletion arrives as empty text, so
    // the observer cannot tell it from storing an empty string.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"coins", "-12"}, {"volume", "0.1"}, {"gain", "1e-07"}, {"name", "Ann 'the' \"driver\""},
        {"note", ""},     {"name", ""},
    };
    EXPECT_EQ(seen, expected);

    Prefs::SetWriteObserver({});
    Prefs::SetInt("coins", 1);
    EXPECT_EQ(seen.size(), expected.size());
}

TEST_F(PrefsFacadeTest, ObserverIsNotToldOfFailedWrites) {
    storetest::TempDir dir;
    auto store = PrefsStore::Open(dir.path());
    Prefs::Bind(store.get());
    // The trigger aborts inserts into prefs, so the write fails inside SQLite itself. It is added
    // after Open because the table must exist first.
    storetest::RawDb(dir.file())
        .Exec("CREATE TRIGGER no_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // Capturing starts after the setup, so the single line expected below belongs to the refused
    // write and not to opening the store.
    storetest::StoreLogCapture logs;
    Prefs::SetInt("coins", 5);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(logs.lines().size(), 1u);
}

} // namespace
} // namespace engine
