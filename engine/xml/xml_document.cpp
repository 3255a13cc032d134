/*
 * Loads small XML documents through pugi and answers lookups on the resulting tree. Load checks
 * the size on disk and reads the bytes, then Parse repeats the size check, parses, demands exactly
 * one root element and measures the tree, so a document reaches the caller only after passing
 * these checks. Nodes handed out are bare pointers into the tree that doc_ owns, and lookups walk
 * that tree on demand.
 */
#include "engine/xml/xml_document.h"

#include <pugixml.hpp>

#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace engine {

namespace {

const pugi::xml_node_struct* Raw(const pugi::xml_node& node) { return node.internal_object(); }

// XmlNode stores its element as const void*, which keeps pugi's types out of its members. The
// const_cast is needed because pugi's constructor takes a mutable pointer; callers here only read
// through it.
pugi::xml_node Wrap(const void* raw) {
    return pugi::xml_node(const_cast<pugi::xml_node_struct*>(static_cast<const pugi::xml_node_struct*>(raw)));
}

void Say(std::string* whyNot, std::string reason) {
    if (whyNot) *whyNot = std::move(reason);
}

// Walks the tree without recursion so that a deep document cannot exhaust the stack; reports
// whether the nesting and the element count stay inside the limits.
bool WithinShapeLimits(const pugi::xml_document& doc, std::string* whyNot) {
    // Each entry pairs an element with its depth, the root being 1, so depth 32 passes and 33 is
    // refused.
    std::vector<std::pair<pugi::xml_node, int>> pending;
    pending.emplace_back(doc.document_element(), 1);
    std::size_t elements = 0;
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node) continue;
        if (depth > XmlDocument::kMaxDepth) {
            Say(whyNot, "nested deeper than " + std::to_string(XmlDocument::kMaxDepth) + " elements");
            return false;
        }
        if (++elements > XmlDocument::kMaxNodes) {
            Say(whyNot, "more than " + std::to_string(XmlDocument::kMaxNodes) + " elements");
            return false;
        }
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
            if (child.type() == pugi::node_element) pending.emplace_back(child, depth + 1);
    }
    return true;
}

} // namespace

std::string_view XmlNode::Name() const { return node_ ? std::string_view(Wrap(node_).name()) : std::string_view(); }

// Names match exactly, case included, and the first match wins if a name is repeated. An attribute
// with an empty value gives an empty string, not nullopt.
std::optional<std::string> XmlNode::Attribute(std::string_view name) const {
    if (!node_) return std::nullopt;
    for (pugi::xml_attribute attribute = Wrap(node_).first_attribute(); attribute;
         attribute = attribute.next_attribute())
        if (name == attribute.name()) return std::string(attribute.value());
    return std::nullopt;
}

XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
// The tree sits on the heap, so moving the document keeps its XmlNodes valid under the new owner.
// The moved-from document has no tree and must not be queried.
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
XmlDocument::~XmlDocument() = default;

std::optional<XmlDocument> XmlDocument::Parse(std::string_view text, std::string* whyNot) {
    if (text.size() > kMaxBytes) {
        Say(whyNot, "larger than " + std::to_string(kMaxBytes) + " bytes");
        return std::nullopt;
    }
    XmlDocument document;
    // Plain elements and attributes only: no DTD, no processing instructions kept.
    const unsigned options = pugi::parse_default & ~pugi::parse_doctype;
    // pugi copies the buffer, so text need not outlive this call.
    const pugi::xml_parse_result result = document.doc_->load_buffer(text.data(), text.size(), options);
    if (!result) {
        Say(whyNot,
            std::string("not well-formed: ") + result.description() + " at byte " + std::to_string(result.offset));
        return std::nullopt;
    }
    // pugi itself lets several top-level elements through, so they are counted here.
    int roots = 0;
    for (pugi::xml_node top = document.doc_->first_child(); top; top = top.next_sibling())
        if (top.type() == pugi::node_element) ++roots;
    if (roots != 1) {
        Say(whyNot, roots == 0 ? "no root element" : "more than one root element");
        return std::nullopt;
    }
    if (!WithinShapeLimits(*document.doc_, whyNot)) return std::nullopt;
    return document;
}

std::optional<XmlDocument> XmlDocument::Load(const std::filesystem::path& path, std::string* whyNot) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        Say(whyNot, "cannot read " + path.filename().string() + ": " + error.message());
        return std::nullopt;
    }
    // Checked before the text is allocated, so an oversized file is not read into memory.
    if (size > kMaxBytes) {
        Say(whyNot, "larger than " + std::to_string(kMaxBytes) + " bytes");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Say(whyNot, "cannot open " + path.filename().string());
        return std::nullopt;
    }
    std::string text;
    text.resize(static_cast<std::size_t>(size));
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file that shrank after its size was taken would leave zero bytes at the end of text, so it
    // is refused.
    if (in.gcount() != static_cast<std::streamsize>(text.size())) {
        Say(whyNot, "short read of " + path.filename().string());
        return std::nullopt;
    }
    return Parse(text, whyNot);
}

XmlNode XmlDocument::Root() const { return XmlNode(Raw(doc_->document_element())); }

// Takes the first child of each name and does not backtrack: for r/a/b, if the first a has no b, a
// second a is not tried. A trailing slash leaves an empty last segment and so finds nothing.
XmlNode XmlDocument::SelectSingleNode(std::string_view path) const {
    if (path.empty()) return {};
    pugi::xml_node current = *doc_; // the document node; its child is the root element
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::string_view segment =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (segment.empty()) return {};
        pugi::xml_node next;
        for (pugi::xml_node child = current.first_child(); child; child = child.next_sibling())
            if (child.type() == pugi::node_element && segment == child.name()) {
                next = child;
                break;
            }
        if (!next) return {};
        current = next;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return XmlNode(Raw(current));
}

} // namespace engine
