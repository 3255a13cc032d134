/*
 * Reads the game's advert material once and hands it to the adverts package as numbers, captions
 * and two builder callbacks. Nothing is drawn at registration: the package calls back later with a
 * parent object and an index, and the poster or vehicle is built under that parent. The lists
 * travel inside the callbacks, and the counts passed beside them tell the package how many there
 * are.
 */
#include "game/scenes/house_ad_creatives.h"

#include "engine/ads/house_ad_provider.h"
#include "engine/core/game_object.h"
#include "game/art/sprite_art.h"
#include "game/art/vehicle_art.h"
#include "game/data/design_data.h"
#include "game/scenes/design_lists.h"
#include "game/scenes/page_theme.h"
#include "game/scenes/ui_builders.h"

#include <string>
#include <vector>

namespace game {

namespace {

constexpr const char* kFile = "rewards.json";

struct Poster {
    std::string title;
    std::string tagline;
    int vehicle = 0;
};

// Checks each level before reading it, so a missing or differently shaped section gives no posters
// instead of an error. Entries that are not objects are skipped, and absent keys take the
// defaults. The result is never empty, which the callback relies on when it divides by the number
// of posters.
std::vector<Poster> ReadPosters() {
    std::vector<Poster> posters;
    const auto& data = DesignData(kFile);
    if (data.contains("houseAds") && data["houseAds"].contains("posters") && data["houseAds"]["posters"].is_array())
        for (const auto& p : data["houseAds"]["posters"])
            if (p.is_object())
                posters.push_back({p.value("title", std::string("HERO DRIVE")), p.value("tagline", std::string()),
                                   p.value("vehicle", 0)});
    if (posters.empty()) posters.push_back({"HERO DRIVE", "Drive now", 0});
    return posters;
}

// A poster: the night-blue backdrop, the title in gold over its shadow, a big vehicle icon in
// one of the theme's bright colours between a star and a coin, the tagline on a band and a
// "play now" plate.
void BuildPoster(engine::GameObject* frame, const Poster& poster, int index) {
    using engine::Vector2;
    const engine::Color accents[] = {theme::kPrimary, theme::kSecondary, theme::kGo};
    // Colours repeat every three posters: index 4 takes the second one. The index must not be
    // negative, as the remainder would be too.
    const engine::Color accent = accents[index % 3];
    // The backdrop is 20 units larger than the inner panel in both directions, so a 10-unit edge
    // shows all round.
    ui::MakeImage(frame, "PosterBackdrop", Vector2(0.f), Vector2(1560.f, 878.f), theme::kPanelEdge,
                  art::SpriteNames::kPanel);
    ui::MakeImage(frame, "PosterInner", Vector2(0.f), Vector2(1540.f, 858.f), theme::kBackdropTop,
                  art::SpriteNames::kPanel);
    ui::MakeImage(frame, "PosterGlow", Vector2(0.f, 40.f), Vector2(700.f, 520.f), engine::Color(1.f, 1.f, 1.f, 0.08f),
                  art::SpriteNames::kButtonRound);
    ui::MakeImage(frame, "PosterVehicle", Vector2(0.f, 50.f), Vector2(460.f, 460.f), accent,
                  art::SpriteNames::kIconCar);
    ui::MakeImage(frame, "PosterStar", Vector2(-540.f, 60.f), Vector2(180.f, 180.f), theme::kGold,
                  art::SpriteNames::kIconStar);
    ui::MakeImage(frame, "PosterCoin", Vector2(540.f, 60.f), Vector2(180.f, 180.f), engine::Colors::white,
                  art::SpriteNames::kCoin);
    // Made before the gold title so that it lies underneath, 6 units to the right and 6 down. Both
    // must keep the same text, size and font size to line up.
    ui::MakeText(frame, "PosterTitleShadow", poster.title, Vector2(6.f, 324.f), Vector2(1400.f, 150.f), 128,
                 engine::Color(0.f, 0.f, 0.f, 0.5f));
    ui::MakeText(frame, "PosterTitle", poster.title, Vector2(0.f, 330.f), Vector2(1400.f, 150.f), 128, theme::kGold);
    ui::MakeImage(frame, "PosterBand", Vector2(0.f, -250.f), Vector2(1540.f, 120.f),
                  engine::Color(0.f, 0.f, 0.f, 0.35f));
    ui::MakeText(frame, "PosterTagline", poster.tagline, Vector2(0.f, -250.f), Vector2(1400.f, 110.f), 54,
                 theme::kTextLight);
    auto* plate = ui::MakeImage(frame, "PosterPlayNow", Vector2(0.f, -360.f), Vector2(440.f, 100.f), theme::kGo,
                                art::SpriteNames::kButton);
    ui::MakeText(plate->gameObject(), "Text", "PLAY NOW", Vector2(0.f), Vector2(440.f, 100.f), 54, theme::kTextLight);
}

} // namespace

void RegisterHouseAdCreatives() {
    engine::HouseAdCreatives c;
    c.interstitialCloseDelay = DesignValue<float>(kFile, "houseAds/interstitialCloseDelay", 3.f);
    c.videoSeconds = DesignValue<float>(kFile, "houseAds/videoSeconds", 6.f);
    c.turntableDegreesPerSecond = DesignValue<float>(kFile, "houseAds/turntableDegreesPerSecond", 50.f);
    c.captions = DesignStrings(kFile, "houseAds/captions", {"Hero Drive"});
    const std::vector<Poster> posters = ReadPosters();
    c.pictureCount = static_cast<int>(posters.size());
    // The posters are captured by value because the callback outlives this function. The poster
    // index wraps round the list, but the colour gets the unwrapped one: with two posters, index 2
    // shows the first poster again in the third colour.
    c.buildPicture = [posters](engine::GameObject* frame, int index) {
        BuildPoster(frame, posters[static_cast<std::size_t>(index) % posters.size()], index);
    };
    const auto vehicles = DesignInts(kFile, "houseAds/videoVehicles", {1});
    c.subjectCount = static_cast<int>(vehicles.size());
    // There is no wrapping here, so the index has to stay from 0 to subjectCount - 1. The entry
    // found there is a vehicle number for the art, not a position in this list.
    c.buildSubject = [vehicles](engine::GameObject* turntable, int index) {
        auto* root = engine::GameObject::Create("AdVehicle", turntable);
        art::BuildVehicleModel(root, art::VehicleLookFor(vehicles[static_cast<std::size_t>(index)]));
    };
    // Comes last because c is moved from; whatever is set on it afterwards would not reach the
    // adverts.
    engine::HouseAds::SetCreatives(std::move(c));
}

} // namespace game
