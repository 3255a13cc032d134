// Test scripts as the fuzzer writes them: each input runs as a script against a fresh game
// (splash first), with the game's own commands registered. Game time is not what this target
// explores: an input asking for more than a few seconds or frames on any line is left out, so
// each run takes milliseconds.
#include "fuzz/fuzz_support.h"
#include "tooling/script/script_runner.h"

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string_view>

namespace {

// True when some word of the script reads as a number larger than a short drive's worth.
bool AsksForLongRuns(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '"'))
            ++i;
        std::size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\n' && text[end] != '"')
            ++end;
        const std::string word(text.substr(i, end - i));
        char* stop = nullptr;
        const double n = std::strtod(word.c_str(), &stop);
        if (stop != word.c_str() && (std::isnan(n) || std::fabs(n) > 300.0)) return true;
        i = end + 1;
    }
    return false;
}

// Swallows the script's output.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (size > 4096 || AsksForLongRuns(text)) return -1; // not added to the corpus
    auto engine = fuzz::QuietEngine();
    engine->Boot("Splash");
    NullBuffer nothing;
    std::ostream out(&nothing);
    engine::RunScriptText(*engine, text, "fuzz.script", out);
    return 0;
}
