#pragma once
// Writing a whole file so that it is either the old one or the new one, never half of each: the
// bytes go to a temporary file beside it, are flushed to the disk, and the temporary file is then
// renamed over the old one. A crash or a kill at any moment leaves a complete document.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces (or creates) `path` with `contents`. Returns false, leaving any earlier file untouched
// and no temporary file behind, when the folder cannot be written; `whyNot` then says why.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents, std::string* whyNot = nullptr);

} // namespace engine
