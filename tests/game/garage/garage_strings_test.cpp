// The video-count string's digits and the unlock button's wording.
#include "game/garage/unlock_wording.h"
#include "game/garage/video_count_string.h"

#include <gtest/gtest.h>

#include <limits>

using namespace game;

// Calls the digit and wording functions directly, without an engine or a page. A slot's count is
// the character at that index of the string; a missing or non-digit character is replaced by the
// default's, so slot 2 of "02x4" reads 3, and slot 20, past the default's end, reads 0.
TEST(VideoCountString, ReadsDigitsAndFallsBackToTheDefaultWhereTheStoredStringIsDamaged) {
    const struct {
        const char* counts;
        int slot, digit;
    } cases[] = {
        {"02342343434343434343", 1, 2}, {"09342343434343434343", 1, 9}, {"02", 3, 4}, {"02x4", 2, 3}, {"", 19, 3},
        {"02342343434343434343", 20, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(VideoCountString::Digit(c.counts, c.slot), c.digit)
            << "slot " << c.slot << " of \"" << c.counts << "\"";
}

// Slots past the default's end are filled with 0, so writing slot 21 puts a 0 at slot 20 first.
TEST(VideoCountString, WritingADigitChangesOnlyThatSlotAndFillsAShortStringFromTheDefault) {
    EXPECT_EQ(VideoCountString::WithDigit("02342343434343434343", 1, 1), "01342343434343434343");
    EXPECT_EQ(VideoCountString::WithDigit("02", 4, 1), "02341343434343434343");
    EXPECT_EQ(VideoCountString::WithDigit("", 0, 0), "02342343434343434343");
    EXPECT_EQ(VideoCountString::WithDigit("02342343434343434343", 21, 5), "023423434343434343430"
                                                                          "5");
}

// The last case has a gap of 2147483647 + 2147483648 = 4294967295, which a 32-bit int can't hold,
// so the subtraction needs a wider type.
TEST(UnlockWording, SaysWhatIsMissingAndThatNoCoinsAreSpent) {
    EXPECT_EQ(UnlockHint(500, 500), "Enough coins! Unlocking keeps every coin");
    EXPECT_EQ(UnlockHint(499, 500), "Reach 500 coins to unlock: 1 to go, none spent");
    EXPECT_EQ(UnlockHint(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
              "Reach 2147483647 coins to unlock: 4294967295 to go, none spent");
}
