#pragma once
// XmlDocument: a parsed XML file read by slash-separated element paths ("Tallowin/ShowAds") and
// attribute names, for the documents the publisher host sends. Documents come from outside, so
// loading is bounded: a file over kMaxBytes, nesting deeper than kMaxDepth or more than kMaxNodes
// elements is refused instead of parsed. No DTD is processed, so no outside entity is fetched.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

namespace engine {

class XmlDocument;

// One element of a loaded document; empty (false) when a lookup found nothing. Valid while its
// document lives.
class XmlNode {
public:
    XmlNode() = default;
    explicit operator bool() const { return node_ != nullptr; }
    // The element's name ("ShowAds"); empty for an empty node.
    std::string_view Name() const;
    // The attribute's value, or nullopt when the element has no such attribute (or is empty).
    std::optional<std::string> Attribute(std::string_view name) const;

private:
    friend class XmlDocument;
    explicit XmlNode(const void* node) : node_(node) {}
    const void* node_ = nullptr; // pugi's node record, owned by the document
};

class XmlDocument {
public:
    static constexpr std::size_t kMaxBytes = 256 * 1024;
    static constexpr int kMaxDepth = 32;
    static constexpr std::size_t kMaxNodes = 4096;

    // Parses the file. nullopt for a missing or unreadable file, one that is not well-formed XML or
    // one over the limits above, with a one-line reason in `whyNot`. Never throws.
    static std::optional<XmlDocument> Load(const std::filesystem::path& path, std::string* whyNot = nullptr);
    // The same for text already in memory.
    static std::optional<XmlDocument> Parse(std::string_view text, std::string* whyNot = nullptr);

    // The first element reached by following the names of `path` from the document: the first
    // name is the root element's, each next one a child's. Empty for a path that does not match,
    // has an empty segment or is empty.
    XmlNode SelectSingleNode(std::string_view path) const;
    // The root element (empty when the document has none).
    XmlNode Root() const;

    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    ~XmlDocument();

private:
    XmlDocument();
    std::unique_ptr<pugi::xml_document> doc_;
};

} // namespace engine
