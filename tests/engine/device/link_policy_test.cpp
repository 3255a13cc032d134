// Which links the game hands to the browser, and what a scripted run sees of them.
#include "engine/device/device.h"
#include "engine/device/link_policy.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Runs one table of links through two layers: ResolveLink, which returns the address to open or an
// empty string with a reason, and Device::OpenURL, which leaves a "url" event for each link it
// opens. Both loops read the same rows, so a row added to the table is checked at both layers. The
// last test leaves the origin out to pin down its default.
struct LinkCase {
    const char* url;
    LinkOrigin origin;
    const char* opened; // empty: refused
};

const LinkCase kLinks[] = {
    {"https://example.org/game?id=1", LinkOrigin::Outside, "https://example.org/game?id=1"},
    {"http://example.org/", LinkOrigin::Outside, "http://example.org/"},
    {"HTTPS://Example.org/", LinkOrigin::Outside, "HTTPS://Example.org/"},
    {"market://details?id=com.herodrive.game", LinkOrigin::Outside,
     "https://play.google.com/store/apps/details?id=com.herodrive.game"},
    {"market://developer?id=Tallowin+Games", LinkOrigin::Outside,
     "https://play.google.com/store/apps/developer?id=Tallowin+Games"},
    {"market://search?q=pub:Tallowin", LinkOrigin::Outside, "https://play.google.com/store/search?q=pub:Tallowin"},
    {"market://", LinkOrigin::Outside, ""},
    {"", LinkOrigin::Outside, ""},
    {"https://", LinkOrigin::Outside, ""},
    {"https:///path", LinkOrigin::Outside, ""},
    {"file:///etc/passwd", LinkOrigin::Outside, ""},
    {"javascript:alert(1)", LinkOrigin::Outside, ""},
    {"intent://scan/#Intent;scheme=zxing;end", LinkOrigin::Outside, ""},
    {"ftp://example.org/file", LinkOrigin::Outside, ""},
    {"--help", LinkOrigin::Outside, ""},
    {"example.org", LinkOrigin::Outside, ""},
    {"https://example.org/a b", LinkOrigin::Outside, ""},
    {"https://example.org/\tx", LinkOrigin::Outside, ""},
    {"https://example.org/\r\nSet-Cookie: x", LinkOrigin::Outside, ""},
    {"https://example.org/\x7f", LinkOrigin::Outside, ""},
    {"file:///usr/share/herodrive/publisher/privacypolicy.txt", LinkOrigin::Bundled,
     "file:///usr/share/herodrive/publisher/privacypolicy.txt"},
    {"https://example.org/", LinkOrigin::Bundled, "https://example.org/"},
    {"file://remote-host/share", LinkOrigin::Bundled, ""},
    {"javascript:alert(1)", LinkOrigin::Bundled, ""},
};

TEST(LinkPolicy, WhichLinksOpen) {
    for (const LinkCase& c : kLinks) {
        // Fresh for each row, so that the reason for one refusal cannot linger and fail the next
        // link that opens.
        std::string whyNot;
        const std::string opened = ResolveLink(c.url, c.origin, &whyNot);
        EXPECT_EQ(opened, c.opened) << "link '" << c.url << "' from "
                                    << (c.origin == LinkOrigin::Outside ? "outside" : "the bundle");
        EXPECT_EQ(whyNot.empty(), !opened.empty()) << c.url << ": a refusal says why, an open does not";
    }
}

class OpenUrlTest : public testing_support::EngineTest {};

TEST_F(OpenUrlTest, EveryOpenedLinkIsRecordedAndRefusedOnesAreNot) {
    auto& device = engine->Service<DeviceService>();
    for (const LinkCase& c : kLinks) {
        // The log grows through the whole loop, so each row is measured against the count just
        // before it.
        const std::size_t before = device.events().size();
        Device::OpenURL(c.url, c.origin);
        // Tests the first character, which is the terminator when the expected text is empty,
        // meaning refused.
        if (*c.opened) {
            // Fatal, since back() below needs an entry and would otherwise read one left by an
            // earlier row.
            ASSERT_EQ(device.events().size(), before + 1) << c.url;
            EXPECT_EQ(device.events().back().kind, "url");
            EXPECT_EQ(device.events().back().text, c.opened);
        } else {
            EXPECT_EQ(device.events().size(), before) << c.url << " was opened";
        }
    }
}

TEST_F(OpenUrlTest, LinksFromOutsideAreTheDefault) {
    // The table opens file links under Bundled only, so a refusal here shows that the missing
    // origin counts as Outside.
    Device::OpenURL("file:///etc/passwd");
    EXPECT_TRUE(engine->Service<DeviceService>().events().empty());
}

} // namespace
