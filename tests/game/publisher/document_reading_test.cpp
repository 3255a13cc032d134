// Reading the publisher documents: numbers and lists, the configuration's settings with their
// stop-at-the-first-fault rule, the menu-advert and more-games elements, and address checks.
#include "engine/xml/xml_document.h"
#include "game/publisher/menu_advert_links.h"
#include "game/publisher/more_games_links.h"
#include "game/publisher/number_list.h"
#include "game/publisher/page_action_rules.h"
#include "game/publisher/publisher_address.h"
#include "game/publisher/remote_configuration.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

using Numbers = std::optional<std::vector<float>>;

// A table of input, separator, minimum count and expected list drives the single parser. An empty
// optional stands for refusal of the whole text, so no case expects a partial list.
TEST(NumberListTest, ListsSplitAtEverySeparatorAndRefuseEmptyOrBadPieces) {
    struct Case {
        const char* text;
        char separator;
        std::size_t minimum;
        Numbers expected;
    };
    // The minimum is a lower bound, not an exact count: with 6 asked for, five flags are refused
    // while seven are returned in full. Neighbouring separators are not merged, so "3  5" splits
    // into "3", "" and "5", and the empty middle piece refuses the list; a leading or trailing
    // space makes an empty piece in the same way. Signs and plain fractions pass, but "inf", "nan"
    // and the exponent form "1e3" are refused.
    const Case cases[] = {
        {"1_0_1_1_0_1", '_', 6, std::vector<float>{1, 0, 1, 1, 0, 1}},
        {"1_0_1_1_0", '_', 6, std::nullopt},
        {"1_0_1_1_0_1_1", '_', 6, std::vector<float>{1, 0, 1, 1, 0, 1, 1}},
        {"3 5", ' ', 2, std::vector<float>{3, 5}},
        {"3 5 8", ' ', 2, std::vector<float>{3, 5, 8}},
        {"3  5", ' ', 2, std::nullopt},
        {" 3 5", ' ', 2, std::nullopt},
        {"3 5 ", ' ', 2, std::nullopt},
        {"3", ' ', 2, std::nullopt},
        {"", ' ', 2, std::nullopt},
        {"3 x", ' ', 2, std::nullopt},
        {"3 5x", ' ', 2, std::nullopt},
        {"2.5 -4", ' ', 2, std::vector<float>{2.5f, -4}},
        {"+3 5", ' ', 2, std::vector<float>{3, 5}},
        {"inf 5", ' ', 2, std::nullopt},
        {"nan 5", ' ', 2, std::nullopt},
        {"1e3 5", ' ', 2, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseNumberList(c.text, c.separator, c.minimum), c.expected) << c.text;
}

// The whole text has to be the number, with at most one sign and at least one digit. 2147483647 is
// the largest 32-bit signed value and passes; 2147483648 is one more and gives no result rather
// than a wrapped or clamped one.
TEST(NumberListTest, IntegersAreWholeDecimalNumbersInThirtyTwoBits) {
    EXPECT_EQ(ParseDecimalInt("1"), 1);
    EXPECT_EQ(ParseDecimalInt("-7"), -7);
    EXPECT_EQ(ParseDecimalInt("+2"), 2);
    EXPECT_EQ(ParseDecimalInt("2147483647"), 2147483647);
    for (const char* bad : {"", " 1", "1 ", "1.0", "0x1", "one", "2147483648", "+-1", "+"})
        EXPECT_EQ(ParseDecimalInt(bad), std::nullopt) << bad;
}

// Turns literal XML into a document for the reader tests. A gtest ASSERT cannot be used in a
// function that returns a value, so a parse failure is recorded with EXPECT and an empty element
// is returned, which lets the caller go on without dereferencing an absent document.
engine::XmlDocument Doc(const std::string& text) {
    std::string why;
    auto doc = engine::XmlDocument::Parse(text, &why);
    EXPECT_TRUE(doc) << why;
    return doc ? std::move(*doc) : std::move(*engine::XmlDocument::Parse("<empty/>"));
}

// The first argument is a complete ShowAds element, while the other three are only attribute
// values. That lets a case leave ShowAds out by passing "" or spoil one of its attributes, with
// the rest of the document still well formed.
std::string ConfigText(const std::string& showAds, const std::string& pages, const std::string& rate,
                       const std::string& share) {
    return "<Tallowin>" + showAds + "<AdsInPages pagetype=\"" + pages + "\"/><RateUs RateLevelNum=\"" + rate +
           "\"/><ShareUs ShareLevelNum=\"" + share + "\"/></Tallowin>";
}

// Both forms of a list are kept: the attribute's raw text and the numbers parsed from it. The rate
// list has three entries here and all of them are stored, although prompts look only at the first
// two.
TEST(RemoteConfigurationTest, AWholeDocumentReplacesEverySetting) {
    RemoteConfiguration settings;
    ASSERT_TRUE(ReadRemoteConfiguration(
        Doc(ConfigText(R"(<ShowAds showMenuAd="1" AdsActive="1"/>)", "1_0_1_1_0_1", "3 5 8", "5 9")), settings));
    EXPECT_EQ(settings.showMenuAd, 1);
    EXPECT_EQ(settings.showAds, 1);
    EXPECT_EQ(settings.adsinPages, "1_0_1_1_0_1");
    EXPECT_EQ(settings.adsInPageType, (std::vector<float>{1, 0, 1, 1, 0, 1}));
    EXPECT_EQ(settings.RateLvlNum, "3 5 8");
    EXPECT_EQ(settings.RateData, (std::vector<float>{3, 5, 8}));
    EXPECT_EQ(settings.ShareData, (std::vector<float>{5, 9}));
}

// Settings are written as they are read, in the order showMenuAd, AdsActive, page flags, rate
// list, share list. There is no rollback: a bad AdsActive leaves showMenuAd at the document's 1
// while showAds keeps its old value, and later settings are not reached even when their own text
// is good.
TEST(RemoteConfigurationTest, TheFirstFaultStopsTheReadingAndKeepsWhatCameBefore) {
    struct Case {
        const char* what;
        std::string text;
        int showMenuAd, showAds;
        bool pagesRead, rateRead, shareRead;
    };
    // The menu switch is 2 here so that a value taken from the document differs from both the 1
    // used in other cases and the preset 7.
    const std::string ads = R"(<ShowAds showMenuAd="2" AdsActive="1"/>)";
    const Case cases[] = {
        {"five page flags", ConfigText(ads, "1_0_1_1_0", "3 5", "5 9"), 2, 1, false, false, false},
        {"rate list with an empty piece", ConfigText(ads, "1_0_1_1_0_1", "3  5", "5 9"), 2, 1, true, false, false},
        {"share list of one", ConfigText(ads, "1_0_1_1_0_1", "3 5", "9"), 2, 1, true, true, false},
        {"bad showMenuAd", ConfigText(R"(<ShowAds showMenuAd="yes" AdsActive="1"/>)", "1_1_1_1_1_1", "3 5", "5 9"), 7,
         7, false, false, false},
        {"bad AdsActive", ConfigText(R"(<ShowAds showMenuAd="1" AdsActive="1.5"/>)", "1_1_1_1_1_1", "3 5", "5 9"), 1, 7,
         false, false, false},
        {"no ShowAds element", ConfigText("", "1_1_1_1_1_1", "3 5", "5 9"), 7, 7, false, false, false},
        {"no RateUs element", "<Tallowin>" + ads + R"(<AdsInPages pagetype="0_0_0_0_0_0"/></Tallowin>)", 2, 1, true,
         false, false},
        {"another root", "<Other>" + ads + "</Other>", 7, 7, false, false, false},
    };
    for (const auto& c : cases) {
        // A new object for each case keeps lists read by an earlier case from making has_value()
        // true in a later one.
        RemoteConfiguration settings;
        // 7 appears in no document of the table, so finding it after the call proves that the
        // reader left the field alone.
        settings.showMenuAd = 7;
        settings.showAds = 7;
        EXPECT_FALSE(ReadRemoteConfiguration(Doc(c.text), settings)) << c.what;
        EXPECT_EQ(settings.showMenuAd, c.showMenuAd) << c.what;
        EXPECT_EQ(settings.showAds, c.showAds) << c.what;
        EXPECT_EQ(settings.adsInPageType.has_value(), c.pagesRead) << c.what;
        EXPECT_EQ(settings.RateData.has_value(), c.rateRead) << c.what;
        EXPECT_EQ(settings.ShareData.has_value(), c.shareRead) << c.what;
    }
}

// InterstitialOn combines the general switch with the page's own entry in the flag list. Both have
// to be exactly 1, and an entry or a list that is absent counts as off.
TEST(PageActionRulesTest, InterstitialFlagsNeedTheSwitchAndAnEntryOfExactlyOne) {
    RemoteConfiguration settings;
    settings.showAds = 1;
    settings.adsInPageType = std::vector<float>{1, 0, 1, 1, 0, 1};
    const std::pair<PageFlagEntry, bool> expected[] = {
        {PageFlagEntry::menu, true},          {PageFlagEntry::levelselection, false}, {PageFlagEntry::upgrade, true},
        {PageFlagEntry::levelcomplete, true}, {PageFlagEntry::levelfail, false},      {PageFlagEntry::pause, true}};
    for (auto [entry, on] : expected)
        EXPECT_EQ(InterstitialOn(settings, entry), on) << static_cast<int>(entry);

    // The flag list stays in place while the switch is 0, so the switch alone has to turn off the
    // pages that were on before.
    settings.showAds = 0;
    for (auto [entry, on] : expected)
        EXPECT_FALSE(InterstitialOn(settings, entry)) << static_cast<int>(entry);
    settings.showAds = 1;
    // Four entries instead of six: upgrade reads index 2 and finds 2, levelcomplete reads index 3
    // and finds 0.5, and pause lies beyond the end of the list. The lookup therefore has to check
    // the size before it indexes.
    settings.adsInPageType = std::vector<float>{1, 1, 2, 0.5f};
    EXPECT_TRUE(InterstitialOn(settings, PageFlagEntry::menu));
    EXPECT_FALSE(InterstitialOn(settings, PageFlagEntry::upgrade)) << "2 is not 1";
    EXPECT_FALSE(InterstitialOn(settings, PageFlagEntry::levelcomplete)) << "0.5 is not 1";
    EXPECT_FALSE(InterstitialOn(settings, PageFlagEntry::pause)) << "a missing entry is off";
    settings.adsInPageType.reset();
    EXPECT_FALSE(InterstitialOn(settings, PageFlagEntry::menu));
}

// With the list 3, 5, 8 the third entry is ignored, so level 8 gives no prompt although it is in
// the list. An absent list matches no level.
TEST(PageActionRulesTest, PromptLevelsAreTheFirstTwoEntries) {
    const Numbers levels = std::vector<float>{3, 5, 8};
    EXPECT_TRUE(IsPromptLevel(levels, 3));
    EXPECT_TRUE(IsPromptLevel(levels, 5));
    EXPECT_FALSE(IsPromptLevel(levels, 8));
    EXPECT_FALSE(IsPromptLevel(levels, 4));
    EXPECT_FALSE(IsPromptLevel(std::nullopt, 3));
}

// ExitAd3 is left out on purpose, while ExitAd4 is there to show that reading does not skip ahead
// to it. ExitAd1 has its link before its picture and ExitAd2 the reverse, so the attributes have
// to be found by name and not by position.
const char* kMenuAdvertDocument = R"(<GameCategory>
  <commongame MenuAdImageurl="menu.png" MenuAdImgLink="https://example.org/menu"/>
  <ExitAd1 ExitAdImageLink1="https://example.org/1" ExitAdImageUrl1="exit1.png"/>
  <ExitAd2 ExitAdImageUrl2="exit2.png" ExitAdImageLink2="https://example.org/2"/>
  <ExitAd4 ExitAdImageUrl4="exit4.png" ExitAdImageLink4="https://example.org/4"/>
</GameCategory>)";

// Two fields get values beforehand that the document does not contain. Reading stops at the absent
// third element, so the built link 4 survives even though the document holds a different one, and
// the result is false although the menu advert and two exit adverts were taken.
TEST(MenuAdvertDocumentTest, WithoutTheThirdExitAdvertTheFirstTwoAreTakenAndTheRestKeepTheirValues) {
    MenuAdvertLinks links;
    links.ExitAdImgUrl3 = "built3.png";
    links.ExitAdImgLink4 = "https://built/4";
    std::vector<std::pair<int, std::string>> started;
    // The callback stands in for the picture download and records the index and address it is
    // given. Pictures started before the fault are not taken back.
    EXPECT_FALSE(ReadMenuAdvertDocument(Doc(kMenuAdvertDocument), links, [&](int picture, const std::string& url) {
        started.emplace_back(picture, url);
    }));
    EXPECT_EQ(links.MenuAdImageUrl, "menu.png");
    EXPECT_EQ(links.MenuAdImageLink, "https://example.org/menu");
    EXPECT_EQ(links.ExitAdImgLink1, "https://example.org/1");
    EXPECT_EQ(links.ExitAdImgUrl2, "exit2.png");
    EXPECT_EQ(links.ExitAdImgLink2, "https://example.org/2");
    EXPECT_EQ(links.ExitAdImgUrl3, "built3.png");
    EXPECT_EQ(links.ExitAdImgLink4, "https://built/4");
    // Comparing whole vectors checks the order and the absence of further starts as well as the
    // addresses: 0 is the menu advert, 1 and 2 the exit adverts.
    const std::vector<std::pair<int, std::string>> expected = {{0, "menu.png"}, {1, "exit1.png"}, {2, "exit2.png"}};
    EXPECT_EQ(started, expected);
}

// A complete document with nine pictures: one for the level-end advert, four tiles and four small
// icons. The tests that use it rely on that count.
const char* kMoreGames = R"(<Tallowin>
  <LCAd lcadurl="lc.png" lcadlink="https://example.org/lc" showlcad="1"/>
  <MoreGames1 MoreGamesImageUrl1="t1.png" MoreGamesImageLink1="https://example.org/t1"/>
  <MoreGames2 MoreGamesImageUrl2="t2.png" MoreGamesImageLink2="https://example.org/t2"/>
  <MoreGames3 MoreGamesImageUrl3="t3.png" MoreGamesImageLink3="https://example.org/t3"/>
  <MoreGames4 MoreGamesImageUrl4="t4.png" MoreGamesImageLink4="https://example.org/t4"/>
  <SmallMG_Icons Icon1="i1.png" Icon2="i2.png" Icon3="i3.png" Icon4="i4.png"/>
</Tallowin>)";

// Nine pictures give the indexes 0 to 8, each started once and in ascending order. The callback
// drops the address, so this test checks the numbering but not which address goes with which
// index.
TEST(MoreGamesElementsTest, EveryElementIsReadInOrderAndItsPictureStarted) {
    MoreGamesLinks links;
    std::vector<int> started;
    ASSERT_TRUE(ReadMoreGamesElements(Doc(kMoreGames), links,
                                      [&](int picture, const std::string&) { started.push_back(picture); }));
    EXPECT_EQ(links.showLcAd, 1);
    EXPECT_EQ(links.LcAdLink, "https://example.org/lc");
    EXPECT_EQ(links.MoreGamesImgLink3, "https://example.org/t3");
    EXPECT_EQ(started, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

// The advert's link is stored before its switch is parsed, and its picture is started only after.
// With "on" in place of a number the new link therefore stays, showLcAd keeps its default 0, and
// neither the tiles nor the picture callback are reached.
TEST(MoreGamesElementsTest, AShowSwitchThatDoesNotParseEndsTheReadingBeforeAnyPicture) {
    std::string text = kMoreGames;
    // 12 is the length of showlcad="1" with its quotes. If the constant changes and the text is no
    // longer found, replace throws out_of_range instead of letting the test run on an unchanged
    // document.
    text.replace(text.find("showlcad=\"1\""), 12, "showlcad=\"on\"");
    MoreGamesLinks links;
    links.MoreGamesImgLink1 = "https://built/1";
    int started = 0;
    EXPECT_FALSE(ReadMoreGamesElements(Doc(text), links, [&](int, const std::string&) { ++started; }));
    EXPECT_EQ(links.LcAdLink, "https://example.org/lc");
    EXPECT_EQ(links.showLcAd, 0);
    EXPECT_EQ(links.MoreGamesImgLink1, "https://built/1");
    EXPECT_EQ(started, 0);
}

// Two separate rules are covered. IsWebAddress accepts http and https in either letter case, and
// needs something after the slashes and no blank or line break. ResolveHostAddress decides where a
// picture may be fetched from.
TEST(PublisherAddressTest, OnlyPlainWebAddressesAreLinksAndPicturesStayBelowTheHost) {
    for (const char* good : {"http://example.org", "https://example.org/a?id=x", "HTTPS://EXAMPLE.ORG"})
        EXPECT_TRUE(IsWebAddress(good)) << good;
    for (const char* bad : {"", "https://", "file:///etc/passwd", "market://details?id=x", "javascript:alert(1)",
                            "https://a b", "https://a\nb", "ftp://x", "example.org"})
        EXPECT_FALSE(IsWebAddress(bad)) << bad;

    // A relative path is appended to the base as it stands, so the base has to end in a slash. A
    // full https address ignores the base and comes back unchanged.
    const std::string base = "file:///opt/game/assets/publisher/";
    EXPECT_EQ(ResolveHostAddress(base, "pictures/a.png"), base + "pictures/a.png");
    EXPECT_EQ(ResolveHostAddress(base, "https://cdn.example.org/a.png"), "https://cdn.example.org/a.png");
    // Refusal is an empty string, not an error. A path that starts below the host and then climbs
    // out, as "pictures/../../x" does, is refused like one that starts with "..", and so are
    // rooted paths, other schemes, control characters and drive letters.
    for (const char* refused : {"", "../secret.png", "pictures/../../x", "/etc/passwd", "file:///etc/passwd",
                                "data:image/png;base64,AAAA", "a\tb.png", "C:\\x.png"})
        EXPECT_EQ(ResolveHostAddress(base, refused), "") << refused;
}

} // namespace
} // namespace game
