// The window's start-up help: the empty compose table it gives the display while the window opens
// never outlives the opening (programs the game starts get the player's own), and a table the
// player names is left alone.
#include "engine/backend/sdl/display_warmup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::optional<std::string> Compose() {
    const char* v = std::getenv("XCOMPOSEFILE");
    return v ? std::optional<std::string>(v) : std::nullopt;
}

TEST(DisplayWarmUp, TheEmptyComposeTableLastsOnlyWhileTheWindowOpens) {
    const std::optional<std::string> before = Compose();
    const struct {
        const char* players; // nullptr: the player names none
        std::optional<std::string> whileOpening;
    } cases[] = {{nullptr, "/dev/null"}, {"/home/player/.XCompose", "/home/player/.XCompose"}, {nullptr, "/dev/null"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.players ? c.players : "none named");
        if (c.players)
            setenv("XCOMPOSEFILE", c.players, 1);
        else
            unsetenv("XCOMPOSEFILE");
        engine::WarmUpDisplay(1280, 720);
        EXPECT_EQ(Compose(), c.whileOpening);
        engine::EndDisplayWarmUp();
        EXPECT_EQ(Compose(), c.players ? std::optional<std::string>(c.players) : std::nullopt);
        engine::EndDisplayWarmUp(); // a second end changes nothing
        EXPECT_EQ(Compose(), c.players ? std::optional<std::string>(c.players) : std::nullopt);
    }
    if (before)
        setenv("XCOMPOSEFILE", before->c_str(), 1);
    else
        unsetenv("XCOMPOSEFILE");
}

} // namespace
