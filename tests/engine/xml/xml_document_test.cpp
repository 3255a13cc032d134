// The XML reader the publisher documents go through: path lookups, attributes, and refusal of
// documents that are broken or built to exhaust the game (huge, deeply nested, too many elements).
#include "engine/xml/xml_document.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace engine {
namespace {

// Short literal documents, generated oversized ones and temporary files are handed to XmlDocument,
// and the tests check either the nodes a path reaches or the refusal and its reason. Parse and
// Load return a result that tests false on refusal and write the reason through the optional
// string pointer, so each test checks the result before it looks anything up. This document serves
// the lookup, file and move tests; its repeated element and nested pair are there for the path
// rules.
const char* kConfig = R"(<?xml version="1.0" encoding="utf-8"?>
<Tallowin>
  <ShowAds showMenuAd="1" AdsActive="0"/>
  <AdsInPages pagetype="1_0_1_1_0_1">ignored text</AdsInPages>
  <MoreGames1 MoreGamesImageUrl1="a.png"/>
  <MoreGames1 MoreGamesImageUrl1="second.png"/>
  <Nested><Inner value="deep"/></Nested>
</Tallowin>)";

TEST(XmlDocumentTest, PathsFromTheRootReachElementsAndTheirAttributes) {
    std::string why;
    auto doc = XmlDocument::Parse(kConfig, &why);
    ASSERT_TRUE(doc) << why;
    EXPECT_EQ(doc->Root().Name(), "Tallowin");
    // A path begins with the root's own name, not with its children.
    EXPECT_EQ(doc->SelectSingleNode("Tallowin/ShowAds").Attribute("showMenuAd"), "1");
    EXPECT_EQ(doc->SelectSingleNode("Tallowin/ShowAds").Attribute("AdsActive"), "0");
    EXPECT_EQ(doc->SelectSingleNode("Tallowin/AdsInPages").Attribute("pagetype"), "1_0_1_1_0_1");
    EXPECT_EQ(doc->SelectSingleNode("Tallowin/Nested/Inner").Attribute("value"), "deep");
    // The first of two same-named elements wins.
    EXPECT_EQ(doc->SelectSingleNode("Tallowin/MoreGames1").Attribute("MoreGamesImageUrl1"), "a.png");
}

TEST(XmlDocumentTest, LookupsThatMatchNothingAreEmpty) {
    auto doc = XmlDocument::Parse(kConfig);
    ASSERT_TRUE(doc);
    // Paths are matched strictly: an empty step from a leading, trailing or doubled slash matches
    // nothing, the root name may not be left out, and case counts.
    for (const char* path : {"", "Tallowin/", "/Tallowin", "Tallowin//ShowAds", "ShowAds", "Other/ShowAds",
                             "Tallowin/Missing", "Tallowin/ShowAds/Child", "tallowin/ShowAds"})
        EXPECT_FALSE(doc->SelectSingleNode(path)) << "path \"" << path << "\"";
    EXPECT_EQ(doc->SelectSingleNode("Tallowin/ShowAds").Attribute("showmenuad"), std::nullopt);
    // Attribute on an empty node gives nullopt, so a lookup and an attribute read can be chained
    // without a test in between.
    EXPECT_EQ(doc->SelectSingleNode("Tallowin/Missing").Attribute("x"), std::nullopt);
    EXPECT_EQ(XmlNode().Name(), "");
}

TEST(XmlDocumentTest, AnEmptyAttributeIsPresentAndEmpty) {
    auto doc = XmlDocument::Parse(R"(<A><B link=""/></A>)");
    ASSERT_TRUE(doc);
    // The optional holds an empty string here, which callers can tell apart from the nullopt of a
    // missing attribute.
    EXPECT_EQ(doc->SelectSingleNode("A/B").Attribute("link"), "");
}

TEST(XmlDocumentTest, DocumentsThatAreNotWellFormedAreRefusedWithAReason) {
    for (const char* text :
         {"", "   ", "<Tallowin>", "<Tallowin><ShowAds></Tallowin>", "<A b=\"1></A>", "plain text", "<A></A><B></B>"}) {
        // Declared inside the loop, so a reason left by an earlier text cannot satisfy the check.
        std::string why;
        EXPECT_FALSE(XmlDocument::Parse(text, &why)) << "text: " << text;
        EXPECT_FALSE(why.empty()) << "text: " << text;
    }
}

TEST(XmlDocumentTest, HostileShapesAreRefusedBeforeTheGameReadsThem) {
    struct Case {
        const char* what;
        std::string text;
    };
    std::string deep;
    // One level past the limit and properly closed, so depth is the only ground for refusal.
    for (int i = 0; i < XmlDocument::kMaxDepth + 1; ++i)
        deep += "<a>";
    for (int i = 0; i < XmlDocument::kMaxDepth + 1; ++i)
        deep += "</a>";
    std::string veryDeep; // far past any stack a recursive reader could survive
    for (int i = 0; i < 200000; ++i)
        veryDeep += "<a>";
    std::string wide = "<r>";
    // The root counts too: kMaxNodes children and the root make one element more than the limit.
    for (std::size_t i = 0; i < XmlDocument::kMaxNodes; ++i)
        wide += "<b/>";
    wide += "</r>";
    // The attribute value alone fills kMaxBytes and the 9 bytes of markup around it go past the
    // limit, while a single element keeps depth and element count out of play.
    std::string big = "<r a=\"" + std::string(XmlDocument::kMaxBytes, 'x') + "\"/>";
    const Case cases[] = {
        {"too deep", deep}, {"very deep, unclosed", veryDeep}, {"too many elements", wide}, {"too large", big}};
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(XmlDocument::Parse(c.text, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }

    std::string atLimit;
    // Exactly kMaxDepth levels must still parse, which fixes the limit as inclusive.
    for (int i = 0; i < XmlDocument::kMaxDepth; ++i)
        atLimit += "<a>";
    for (int i = 0; i < XmlDocument::kMaxDepth; ++i)
        atLimit += "</a>";
    std::string why;
    EXPECT_TRUE(XmlDocument::Parse(atLimit, &why)) << "nesting at the limit is fine: " << why;
}

TEST(XmlDocumentTest, ADoctypeDefinesNoEntities) {
    // An outside entity must neither be fetched nor expanded; the document is refused or the
    // entity stays unexpanded, never replaced by a file's content.
    const char* text = R"(<?xml version="1.0"?>
<!DOCTYPE A [<!ENTITY secret SYSTEM "file:///etc/hostname">]>
<A v="&secret;"/>)";
    auto doc = XmlDocument::Parse(text);
    // Both outcomes are accepted: a refusal ends the test, while a parsed document must keep the
    // reference as literal text.
    if (doc) {
        auto value = doc->SelectSingleNode("A").Attribute("v");
        ASSERT_TRUE(value);
        EXPECT_EQ(*value, "&secret;");
    }
}

TEST(XmlDocumentTest, LoadReadsAFileAndRefusesMissingOrOversizedOnes) {
    testing_support::TempDir dir;
    const auto path = dir.path() / "doc.xml";
    { std::ofstream(path) << kConfig; }
    std::string why;
    // The writing stream was a temporary in its own block, so the file is flushed and closed
    // before this read.
    auto doc = XmlDocument::Load(path, &why);
    ASSERT_TRUE(doc) << why;
    EXPECT_EQ(doc->SelectSingleNode("Tallowin/ShowAds").Attribute("showMenuAd"), "1");

    EXPECT_FALSE(XmlDocument::Load(dir.path() / "absent.xml", &why));
    EXPECT_FALSE(why.empty());

    const auto large = dir.path() / "large.xml";
    {
        std::ofstream out(large);
        // The text is well formed and exceeds kMaxBytes only by the 7 bytes of its tags, so size
        // is the only reason to refuse it.
        out << "<r>" << std::string(XmlDocument::kMaxBytes, ' ') << "</r>";
    }
    // Emptied so that the word looked for below can only come from this load.
    why.clear();
    EXPECT_FALSE(XmlDocument::Load(large, &why));
    EXPECT_NE(why.find("larger"), std::string::npos) << why;
}

TEST(XmlDocumentTest, AMovedDocumentKeepsItsNodesValid) {
    auto doc = XmlDocument::Parse(kConfig);
    ASSERT_TRUE(doc);
    // The lookup goes through the new owner, so the parsed tree must survive the move; doc is not
    // used afterwards.
    XmlDocument moved = std::move(*doc);
    EXPECT_EQ(moved.SelectSingleNode("Tallowin/ShowAds").Attribute("AdsActive"), "0");
}

} // namespace
} // namespace engine
