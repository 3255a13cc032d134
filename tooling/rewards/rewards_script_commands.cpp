/*
 * Gives test scripts control over adverts and the wall clock, and reports advert events in the
 * script's output. The ads command either sets the outcome of later requests or asks for an advert
 * at once; the clock command shifts or sets the engine's ClockService. Both return false with a
 * message in error when the arguments do not fit.
 */
#include "tooling/rewards/rewards_script_commands.h"

#include "tooling/script/script_runner.h"

#include "engine/ads/ads.h"
#include "engine/ads/scripted_ad_provider.h"
#include "engine/core/engine.h"
#include "engine/device/clock.h"

#include <string>
#include <vector>

namespace game {

namespace {

bool AdsCommand(engine::Engine&, const std::vector<std::string>& args, std::string& error) {
    if (args.size() == 2 && args[0] == "show") {
        // An advert now, as a page action would ask for one (the gallery, a look at the overlays).
        if (args[1] == "interstitial") {
            engine::Ads::ShowInterstitial();
            return true;
        }
        if (args[1] == "video") {
            // The empty callback ignores the outcome, so a video started here grants nothing.
            engine::Ads::ShowRewardedVideo([](bool) {});
            return true;
        }
        error = "expected ads show interstitial|video, found '" + args[1] + "'";
        return false;
    }
    // A lone "show" has one argument, so it passes this check and is refused below as an unknown
    // outcome.
    if (args.size() != 1) {
        error = "usage: ads complete|skip|unavailable";
        return false;
    }
    if (args[0] == "complete")
        engine::Ads::SetScriptedResult(engine::ScriptedAdResult::complete);
    else if (args[0] == "skip")
        engine::Ads::SetScriptedResult(engine::ScriptedAdResult::skip);
    else if (args[0] == "unavailable")
        engine::Ads::SetScriptedResult(engine::ScriptedAdResult::unavailable);
    else {
        error = "expected complete, skip or unavailable, found '" + args[0] + "'";
        return false;
    }
    return true;
}

bool ClockCommand(engine::Engine& engine, const std::vector<std::string>& args, std::string& error) {
    auto& clock = engine.Service<engine::ClockService>();
    // The sign is what marks a shift, so "24h" without one ends at the usage message. The test for
    // empty text comes before the first character is read.
    if (args.size() == 1 && !args[0].empty() && (args[0][0] == '+' || args[0][0] == '-')) {
        const auto delta = engine::Clock::ParseDuration(args[0]);
        if (!delta) {
            error = "expected a duration such as +24h, -1d or +1h30m, found '" + args[0] + "'";
            return false;
        }
        clock.Advance(*delta);
        return true;
    }
    if (args.size() == 2 && args[0] == "set") {
        // Stays empty when the text names no time zone, and the clock's current offset is then
        // left alone.
        std::optional<std::int64_t> offset;
        const auto moment = engine::Clock::ParseIso(args[1], &offset);
        if (!moment) {
            error = "expected a local time such as 2026-12-24T09:30:00, found '" + args[1] + "'";
            return false;
        }
        // The zone goes in before the local time, so that 09:30+02:00 is set as 09:30 in the zone
        // it came with.
        if (offset) clock.SetFixedOffset(*offset);
        clock.SetLocalNow(*moment);
        return true;
    }
    error = "usage: clock +DURATION | clock set YYYY-MM-DDTHH:MM[:SS]";
    return false;
}

} // namespace

void RegisterRewardsScriptCommands() {
    engine::RegisterScriptCommand("ads", AdsCommand);
    engine::RegisterScriptCommand("clock", ClockCommand);
    engine::RegisterScriptOutputSource("adverts", [](engine::Engine& engine, engine::ScriptEmit emit) {
        auto& ads = engine.Service<engine::AdsService>();
        // The listener holds its own copy of emit. The function returned below removes it by id
        // and refers to the ads service, so it must be called while that service still exists.
        const int id = ads.AddListener([emit](const engine::AdEvent& event) { emit(engine::AdEventLine(event)); });
        return std::function<void()>([&ads, id] { ads.RemoveListener(id); });
    });
}

} // namespace game
