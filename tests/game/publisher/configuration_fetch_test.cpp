// The configuration fetch at start against a real HTTP server: what a served document changes,
// that every kind of failed or refused answer changes nothing, the stored copies, and the
// menu-advert document with its pictures.
#include "engine/graphics/sprite.h"
#include "engine/ui/image.h"
#include "tests/game/publisher/publisher_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>

namespace game::testing {
namespace {

// Tells the outcomes apart by number: -1 when there is no image, 0 when the image has no sprite or
// texture, otherwise the width of the texture it shows. The image holds only a handle, which has
// to be turned back into its sprite first.
int PictureWidth(const engine::Ref<engine::Image>& image) {
    const engine::Image* shown = image.get();
    if (!shown) return -1;
    const engine::Sprite* sprite = engine::Sprite::FromHandle(shown->sprite.texture);
    return sprite && sprite->texture() ? sprite->texture()->width() : 0;
}

// The two widths differ, so the width alone tells whether a popup still has its built picture or
// got a served one.
constexpr int kBuiltInWidth = 128; // the pictures the popups are built with
constexpr int kServedWidth = 2;    // kTinyPng

// Boots the hub against a local HTTP server and checks the switches, lists, pictures and stored
// files that the fetch leaves behind. The routes are set up first, then BootHub starts the run,
// and the frames go on until the fetch has settled. The configuration document comes first; the
// menu-advert document is asked for only after it has been read to the end, and the pictures
// follow from that. Tests with several cases use a server and an engine per case but clear the
// files themselves.
class ConfigurationFetchTest : public PublisherTest {};

TEST_F(ConfigurationFetchTest, AServedDocumentSetsTheSwitchesListsAndPicturesAndIsStoredAsReceived) {
    ServeEverything();
    BootHub();
    // Read before any frames are run here, so the differences found after settling are the work of
    // the served document.
    EXPECT_EQ(hub().showMenuAd, 1) << "build value before the fetch";
    EXPECT_EQ(hub().showAds, 0) << "build value before the fetch";
    EXPECT_FALSE(hub().RateData);
    RunUntilSettled();

    EXPECT_EQ(hub().showAds, 1);
    EXPECT_EQ(hub().adsinPages, "1_0_1_1_0_1");
    // The text is kept as it came and also split at the underscores: "1_0_1_1_0_1" gives six
    // numbers.
    EXPECT_EQ(hub().adsInPageType, (std::vector<float>{1, 0, 1, 1, 0, 1}));
    EXPECT_EQ(hub().RateData, (std::vector<float>{3, 5}));
    EXPECT_EQ(hub().ShareData, (std::vector<float>{5, 9}));
    // Compared with the whole served text, so a copy written back from the parsed values would not
    // pass.
    EXPECT_EQ(ReadFile(DataFile("Haldrun.xml")), ConfigurationDocument());
    EXPECT_EQ(ReadFile(DataFile("adsetup.xml")), MenuAdvertDocument());
    EXPECT_EQ(hub().MenuAdUrl, http.Url("/CommonMenuAdXml/racing.xml"));
    EXPECT_EQ(hub().MenuAdImageLink, "https://games.example/menu");
    EXPECT_EQ(hub().ExitAdImgLink4, "https://games.example/exit4");
    for (const auto* image :
         {&hub().MenuAdImage, &hub().ExitAdImg1, &hub().ExitAdImg2, &hub().ExitAdImg3, &hub().ExitAdImg4})
        EXPECT_EQ(PictureWidth(*image), kServedWidth);
    // No temporary file is left beside the copies.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(ConfigurationFetchTest, FailedAnswersChangeNothingAndKeepTheEarlierCopy) {
    struct Case {
        const char* what;
        // Also the first part of the path, which picks the handler below; "refused" has no handler
        // and uses an address that takes no connection.
        std::string route; // what the configuration address does
    };
    const Case cases[] = {{"refused connection", "refused"},
                          {"404", "404"},
                          {"500", "500"},
                          {"truncated body", "truncated"},
                          {"over the limit", "big"},
                          {"never answers", "silent"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeEngine();
        { std::ofstream(DataFile("Haldrun.xml")) << "earlier copy"; }
        // Removed for each case, so that finding the file at the end can only mean that this case
        // fetched it.
        std::filesystem::remove(DataFile("adsetup.xml"));
        testing_support::LocalHttpServer server;
        CloseAfterEachAnswer(server);
        auto& s = server.server();
        s.Get("/404/Haldrun.xml", [](const httplib::Request&, httplib::Response& r) {
            r.status = 404;
            // The body is a valid document, so the status alone must be the reason for turning it
            // down.
            r.set_content(ConfigurationDocument(), "application/xml");
        });
        s.Get("/500/Haldrun.xml", [](const httplib::Request&, httplib::Response& r) {
            r.status = 500;
            r.set_content("oops", "text/plain");
        });
        s.Get("/truncated/Haldrun.xml", [](const httplib::Request&, httplib::Response& r) {
            const std::string doc = ConfigurationDocument();
            // Announces 500 bytes more than it sends and then breaks off. The XML that arrives is
            // complete, so only the missing length shows that the answer was cut.
            r.set_content_provider(doc.size() + 500, "application/xml",
                                   [doc](std::size_t, std::size_t, httplib::DataSink& sink) {
                                       sink.write(doc.data(), doc.size());
                                       return false;
                                   });
        });
        s.Get("/big/Haldrun.xml", [](const httplib::Request&, httplib::Response& r) {
            std::string doc = ConfigurationDocument();
            // Adds a comment of 300 * 1024 = 307200 characters just before the closing tag. The
            // document stays well formed, which leaves its size as the only reason to refuse it.
            doc.insert(doc.find("</Tallowin>"), "<!--" + std::string(300 * 1024, 'x') + "-->");
            r.set_content(doc, "application/xml");
        });
        s.Get("/silent/Haldrun.xml", server.NeverAnswer());
        server.Start();
        const std::string host =
            c.route == "refused" ? testing_support::LocalHttpServer::RefusedUrl("/") : server.Url("/" + c.route + "/");
        BootHub(host);
        // Shortened so that the silent server's case ends within the 3 s allowed further down.
        hub().documentTimeout = 1.f;

        // The frame loop never waits for the request: no frame takes anywhere near the time limit.
        double slowest = 0.0;
        for (int frame = 0; frame < 150; ++frame) {
            const auto before = std::chrono::steady_clock::now();
            Frames(1);
            slowest =
                std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
        }
        // Half of the 1 s time limit: a frame that waited for the silent server would take about a
        // full second and be caught, while an ordinary slow frame still passes.
        EXPECT_LT(slowest, 0.5) << "a frame waited for the request";
        // The request ends with an error (the time limit of 1 s ends the one that never answers).
        const auto ended = [this] {
            return std::any_of(publisherLog.begin(), publisherLog.end(), [](const std::string& line) {
                // Searching backwards from position 0 can match only at the start of the line, so
                // this is a prefix test.
                return line.rfind("configuration not received", 0) == 0;
            });
        };
        RunRealTime(3.f, ended);
        EXPECT_TRUE(ended()) << "the fetch should have ended with a request error";
        // Some more frames after the error, so that a late change would still show up in the
        // checks below.
        Run(0.5f);
        // Cleared only after ended() has read it; a line left here could make the next case look
        // finished before its own request has ended.
        publisherLog.clear();
        EXPECT_EQ(hub().showAds, 0);
        EXPECT_EQ(hub().showMenuAd, 1);
        EXPECT_FALSE(hub().adsInPageType);
        EXPECT_FALSE(hub().RateData);
        EXPECT_FALSE(hub().ShareData);
        // The copy from before the request must survive, so a failed answer may neither empty nor
        // replace it.
        EXPECT_EQ(ReadFile(DataFile("Haldrun.xml")), "earlier copy");
        EXPECT_FALSE(std::filesystem::exists(DataFile("adsetup.xml")));
        EXPECT_EQ(PictureWidth(hub().MenuAdImage), kBuiltInWidth);
    }
}

TEST_F(ConfigurationFetchTest, ADocumentThatIsNotWellFormedIsStoredButChangesNothing) {
    // Cut off in the middle, so the elements opened by then are never closed.
    const std::string broken = ConfigurationDocument().substr(0, 120);
    Serve("/Haldrun.xml", broken);
    // Served although it should not be asked for: the missing adsetup.xml below then shows that no
    // request was made, not that one failed.
    Serve("/CommonMenuAdXml/racing.xml", MenuAdvertDocument());
    BootHub();
    RunUntilSettled();
    // The copy is the broken text itself, so storing does not depend on the document being
    // readable.
    EXPECT_EQ(ReadFile(DataFile("Haldrun.xml")), broken);
    EXPECT_EQ(hub().showAds, 0);
    EXPECT_FALSE(hub().adsInPageType);
    EXPECT_FALSE(std::filesystem::exists(DataFile("adsetup.xml"))) << "no menu-advert fetch after a broken document";
}

TEST_F(ConfigurationFetchTest, ShortListsAndBadNumbersStopTheReadingWhereTheyStand) {
    struct Case {
        const char* what;
        std::string document;
        int showMenuAd, showAds;
        // Listed in the order of reading: once one of them is false, those after it are false too.
        // With five page flags, for example, both switches are set, but pages, rate, share and the
        // menu advert are all left out.
        bool pages, rate, share, menuAdvertFetched;
    };
    // What was read before the fault stays. With "on" for AdsActive, showMenuAd has already become
    // 0, while showAds keeps its build value of 0. In the rate list a doubled space is enough to
    // leave it unset, but a third entry is accepted.
    const Case cases[] = {
        {"five page flags", ConfigurationDocument("1", "1", "1_0_1_1_0"), 1, 1, false, false, false, false},
        {"rate list 3, two spaces, 5", ConfigurationDocument("1", "1", "1_0_1_1_0_1", "3  5"), 1, 1, true, false, false,
         false},
        {"rate list 3 5 8", ConfigurationDocument("1", "1", "1_0_1_1_0_1", "3 5 8"), 1, 1, true, true, true, true},
        {"showMenuAd 2", ConfigurationDocument("2", "1"), 2, 1, true, true, true, true},
        {"AdsActive not a number", ConfigurationDocument("0", "on"), 0, 0, false, false, false, false},
        {"share list of one", ConfigurationDocument("1", "1", "1_0_1_1_0_1", "3 5", "9"), 1, 1, true, true, false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeEngine();
        std::filesystem::remove(DataFile("adsetup.xml"));
        testing_support::LocalHttpServer server;
        CloseAfterEachAnswer(server);
        const std::string document = c.document;
        // The handler keeps its own copy of the text, since it answers while the test goes on
        // stepping frames.
        server.server().Get("/Haldrun.xml", [document](const httplib::Request&, httplib::Response& r) {
            r.set_content(document, "application/xml");
        });
        server.server().Get("/CommonMenuAdXml/racing.xml", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(MenuAdvertDocument(), "application/xml");
        });
        server.Start();
        BootHub(server.Url("/"));
        RunUntilSettled();
        EXPECT_EQ(hub().showMenuAd, c.showMenuAd);
        EXPECT_EQ(hub().showAds, c.showAds);
        EXPECT_EQ(hub().adsInPageType.has_value(), c.pages);
        EXPECT_EQ(hub().RateData.has_value(), c.rate);
        EXPECT_EQ(hub().ShareData.has_value(), c.share);
        // The menu-advert document is served in every case, so a missing file means that the
        // reading stopped before asking for it.
        EXPECT_EQ(std::filesystem::exists(DataFile("adsetup.xml")), c.menuAdvertFetched);
        if (c.rate && c.document.find("3 5 8") != std::string::npos) {
            EXPECT_EQ(hub().RateData, (std::vector<float>{3, 5, 8})) << "entry 8 is read and not used";
        }
    }
}

TEST_F(ConfigurationFetchTest, WithoutTheThirdExitAdvertTheLastTwoKeepTheirBuiltPicturesAndLinks) {
    Serve("/Haldrun.xml", ConfigurationDocument());
    // Leaves out the third exit advert. The gap ends the reading there, so the fourth keeps its
    // built picture as well.
    Serve("/CommonMenuAdXml/racing.xml", MenuAdvertDocument(false));
    // Answers for any picture, so one that stays as built was not asked for.
    http.server().Get(R"(/pics/.*\.png)",
                      [](const httplib::Request&, httplib::Response& r) { r.set_content(kTinyPng, "image/png"); });
    BootHub();
    RunUntilSettled();
    EXPECT_EQ(PictureWidth(hub().MenuAdImage), kServedWidth);
    EXPECT_EQ(PictureWidth(hub().ExitAdImg1), kServedWidth);
    EXPECT_EQ(PictureWidth(hub().ExitAdImg2), kServedWidth);
    EXPECT_EQ(PictureWidth(hub().ExitAdImg3), kBuiltInWidth);
    EXPECT_EQ(PictureWidth(hub().ExitAdImg4), kBuiltInWidth);
    EXPECT_EQ(hub().ExitAdImgLink2, "https://games.example/exit2");
    // Link and picture go together: an advert that was not read has neither a new picture nor an
    // address to open.
    EXPECT_EQ(hub().ExitAdImgLink3, "");
    EXPECT_EQ(hub().ExitAdImgLink4, "");
}

TEST_F(ConfigurationFetchTest, PicturesThatAreErrorPagesOrNotPicturesKeepTheBuiltOnes) {
    Serve("/Haldrun.xml", ConfigurationDocument());
    Serve("/CommonMenuAdXml/racing.xml", MenuAdvertDocument());
    Serve("/pics/menu.png", kTinyPng, 404, "image/png"); // an error answer, whatever its bytes
    // Status and content type both claim a picture, so only the bytes can give it away.
    Serve("/pics/exit1.png", "<html>sign in</html>", 200, "image/png");
    // 2 << 20 is 2097152 bytes, which makes this answer too large whatever it contains.
    Serve("/pics/exit2.png", std::string(2 << 20, '\x89'), 200, "image/png");
    // Only the first 30 bytes of a valid picture: it begins correctly and cannot be decoded to the
    // end.
    Serve("/pics/exit3.png", kTinyPng.substr(0, 30), 200, "image/png");
    Serve("/pics/exit4.png", kTinyPng, 200, "image/png");
    BootHub();
    RunUntilSettled();
    EXPECT_EQ(PictureWidth(hub().MenuAdImage), kBuiltInWidth) << "404 body";
    EXPECT_EQ(PictureWidth(hub().ExitAdImg1), kBuiltInWidth) << "HTML body";
    EXPECT_EQ(PictureWidth(hub().ExitAdImg2), kBuiltInWidth) << "over the size limit";
    EXPECT_EQ(PictureWidth(hub().ExitAdImg3), kBuiltInWidth) << "truncated picture";
    // The last picture is a good one, which shows that four failures before it do not stop the
    // rest.
    EXPECT_EQ(PictureWidth(hub().ExitAdImg4), kServedWidth);
}

TEST_F(ConfigurationFetchTest, PictureAddressesOutsideTheHostAreNotFetched) {
    Serve("/Haldrun.xml", ConfigurationDocument());
    std::string doc = MenuAdvertDocument();
    // The counts are the lengths of the replaced addresses, 13 and 14 characters, and must change
    // along with them. The first new address names another scheme, the second climbs out of the
    // document's directory.
    doc.replace(doc.find("pics/menu.png"), 13, "file:///etc/hostname");
    doc.replace(doc.find("pics/exit1.png"), 14, "../../etc/passwd");
    Serve("/CommonMenuAdXml/racing.xml", doc);
    http.server().Get(R"(/pics/.*\.png)",
                      [](const httplib::Request&, httplib::Response& r) { r.set_content(kTinyPng, "image/png"); });
    BootHub();
    RunUntilSettled();
    EXPECT_EQ(PictureWidth(hub().MenuAdImage), kBuiltInWidth);
    EXPECT_EQ(PictureWidth(hub().ExitAdImg1), kBuiltInWidth);
    // An untouched address in the same document still gets its picture, so a refused one is
    // skipped without ending the reading.
    EXPECT_EQ(PictureWidth(hub().ExitAdImg2), kServedWidth);
}

TEST_F(ConfigurationFetchTest, AGameCategoryOutsideTheTableLeavesTheMenuAdvertAddressEmpty) {
    EXPECT_STREQ(MenuAdvertDocumentPath(GameCategory::Action), "CommonMenuAdXml/action.xml");
    EXPECT_STREQ(MenuAdvertDocumentPath(GameCategory::TrainGame), "CommonMenuAdXml/train.xml");
    EXPECT_STREQ(MenuAdvertDocumentPath(GameCategory::RunningGames), "CommonMenuAdXml/running.xml");
    // An index above the table and one below zero both give null rather than an empty string, so a
    // caller has to test for null before using the path.
    EXPECT_EQ(MenuAdvertDocumentPath(static_cast<GameCategory>(10)), nullptr);
    EXPECT_EQ(MenuAdvertDocumentPath(static_cast<GameCategory>(-1)), nullptr);
}

TEST_F(ConfigurationFetchTest, TheBundledHostServesAWholeConfigurationWithoutANetworkHost) {
    // A word in place of an address: this test sets up no routes, and the documents and pictures
    // come with the game.
    BootHub("bundled");
    RunUntilSettled();
    EXPECT_EQ(hub().showMenuAd, 1);
    EXPECT_EQ(hub().showAds, 1);
    EXPECT_TRUE(hub().RateData);
    EXPECT_TRUE(hub().ShareData);
    EXPECT_TRUE(std::filesystem::exists(DataFile("adsetup.xml")));
    // The bundled pictures are neither 2 nor 128 wide, so kServedWidth does not apply; being wider
    // than the built one proves the exchange.
    EXPECT_GT(PictureWidth(hub().MenuAdImage), kBuiltInWidth) << "the bundled menu-advert picture";
    // Being above 0 rules out a missing image (-1) and an empty one (0); the next check rules out
    // the built picture.
    EXPECT_GT(PictureWidth(hub().ExitAdImg4), 0);
    EXPECT_NE(PictureWidth(hub().ExitAdImg4), kBuiltInWidth);
}

} // namespace
} // namespace game::testing
