#pragma once
// Shared pieces of the fuzz targets: a quiet engine per input, and a private copy of the
// assets folder in which one design file at a time is replaced by the fuzzer's input.
#include "engine/core/engine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace fuzz {

// An engine with an in-memory store and the game's content registered; the log is silenced
// (a fuzzer makes it say a great deal).
std::unique_ptr<engine::Engine> QuietEngine();

// Replaces assets/<fileName> in the private assets folder with the input and makes the game
// read it again; the other design files stay as shipped.
void UseDesignFile(const std::string& fileName, const std::uint8_t* data, std::size_t size);

} // namespace fuzz
