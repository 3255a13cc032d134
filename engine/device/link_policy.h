#pragma once
// Which addresses the game may hand to the desktop's browser. Links that come from outside
// (downloaded documents, settings) open only as http or https; the store's `market://` forms
// are turned into the store's web pages; a link holding spaces or control characters is never
// opened. Addresses the game builds from its own bundled files may also be file:// ones.
#include <string>
#include <string_view>

namespace engine {

enum class LinkOrigin {
    Outside, // downloaded documents, settings, anything a player or a server can change
    Bundled, // built by the game from its own bundled files (the bundled publisher pages)
};

// The address to open for `url`, or empty when it must not be opened; `whyNot` then says why.
std::string ResolveLink(std::string_view url, LinkOrigin origin, std::string* whyNot = nullptr);

} // namespace engine
