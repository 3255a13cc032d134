#pragma once
// Addresses that come from the publisher host's documents. Pictures may be given relative to the
// host (the bundled host names its pictures that way); links that the player's browser opens must
// be plain web addresses, since a downloaded document is outside input.
#include <string>
#include <string_view>

namespace game {

// True for an http:// or https:// address without spaces or control characters.
bool IsWebAddress(std::string_view address);
// The address of a picture named by a document fetched from `hostBase` (which ends in '/'): a web
// address as it stands, a relative path below the host joined to it. Empty (refused) for other
// schemes, absolute paths, ".." segments and control characters.
std::string ResolveHostAddress(std::string_view hostBase, std::string_view address);

} // namespace game
