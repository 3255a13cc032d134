/*
 * Builds the interface of two long-lived publisher components in code and connects its buttons to
 * their methods. BuildPublisherServices creates each component on an inactive object, fills its
 * fields from the design files, then passes it to the builders. A builder hangs its popups below a
 * canvas and writes their roots, pictures and dots back into the component's fields, which is how
 * the component later reaches them. Popups start hidden, while the loading overlay is left active.
 * Both objects are activated last, so neither component wakes with half its references in place.
 */
#include "game/scenes/publisher_popups.h"

#include "engine/core/game_object.h"
#include "engine/device/app_settings.h"
#include "engine/graphics/sprite.h"
#include "engine/net/web_request.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_mask.h"
#include "game/art/sprite_art.h"
#include "game/data/design_data.h"
#include "game/data/design_node.h"
#include "game/publisher/exit_page.h"
#include "game/publisher/user_agreement.h"
#include "game/publisher/varn_configs.h"
#include "game/publisher/varn_more_games.h"
#include "game/scenes/page_theme.h"
#include "game/state/dont_destroy_on_load.h"
#include "game/state/sound_manager.h"
#include "game/ui/clicking_button.h"
#include "game/ui/ui_builders.h"

#include <algorithm>
#include <vector>

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

constexpr const char* kData = "publisher.json";
constexpr int kPopupOrder = 40;     // over every page
constexpr int kMoreGamesOrder = 35; // the icon and the carousel, under the hub's prompts
constexpr int kExitOrder = 60;      // the exit popups over everything else

// The configuration host: the setting when one is given, else the bundled host in the assets.
std::string ConfigurationHost(bool& bundled) {
    // `bundled` is only an output: it is written on each call, and tells the caller whether the
    // address points into the assets instead of at a configured server.
    std::string host = engine::AppSettings::PublisherUrl();
    bundled = host.empty();
    if (bundled) host = engine::WebRequest::FileUrl(AssetsDir() / "publisher");
    // Callers append a document name directly, so the address has to end in a slash. back() needs
    // a non-empty string, so this must stay after the step that replaces an empty setting.
    if (host.back() != '/') host += '/';
    return host;
}

// Blends linearly from `a` (t = 0) to `b` (t = 1). Each channel is clamped to 0..1 and rounded to
// the nearest byte, so 0.5 becomes 127.5 + 0.5 = 128. The alpha of both colours is ignored and the
// result is opaque.
engine::Color32 Mix(Color a, Color b, float t) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    const Color c = a + (b - a) * t;
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}

// The picture an advert shows until (or unless) the host's arrives: a diagonal two-colour
// gradient with racing stripes, drawn once per colour pair.
engine::SpritePtr BuiltInPicture(const std::string& name, Color from, Color to) {
    // The lookup goes by name alone: a second call with a known name returns the first sprite
    // whatever colours it passes. A picture with other colours therefore needs a name of its own.
    if (auto known = engine::Sprites::Find(name)) return known;
    constexpr int kWidth = 128, kHeight = 72;
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(kWidth * kHeight));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The mean of the horizontal and vertical progress: 0 at pixel (0, 0) and about 0.99
            // at (127, 71), so the colour changes along the diagonal.
            const float t = (static_cast<float>(x) / kWidth + static_cast<float>(y) / kHeight) * 0.5f;
            // Integer division groups the diagonals x + y into bands of six, and one band in five
            // is a stripe: sums 0 to 5, then 30 to 35, and so on. A stripe takes the gradient
            // backwards (1 - t), so it stands out near the corners and melts into the ground
            // around the middle, where t is close to 0.5.
            const bool stripe = ((x + y) / 6) % 5 == 0;
            pixels[static_cast<std::size_t>(y * kWidth + x)] = Mix(from, to, stripe ? 1.f - t : t);
        }
    auto sprite = engine::Sprite::Create(engine::Texture::FromPixels(kWidth, kHeight, std::move(pixels), name), name);
    // Registering is what makes the lookup at the top succeed next time; without it each call
    // would draw the picture again.
    engine::Sprites::Register(name, sprite);
    return sprite;
}

engine::Image* MakePicture(GameObject* parent, const std::string& name, Vector2 position, Vector2 size, Color from,
                           Color to) {
    auto* image = ui::MakeImage(parent, name, position, size, engine::Colors::white);
    // The reference carries the sprite itself and an empty name, unlike the round buttons below,
    // which set only `sprite.name`. The "publisher/" prefix keeps these registry names apart from
    // the plain object names.
    image->sprite = {{}, engine::Sprite::Handle(BuiltInPicture("publisher/" + name, from, to))};
    return image;
}

// A full-screen dimmer that takes the presses meant for the page below, with a panel on it.
GameObject* MakePopup(GameObject* canvas, const std::string& name, Vector2 panelSize, const std::string& title) {
    // The dimmer is the popup's root and the panel is its child, but the panel is what gets
    // returned, because callers fill it with content. Whoever needs to show or hide the popup must
    // go one step up with panel->transform()->parent(); hiding only the panel would leave the
    // dimmer over the page.
    auto* dim = ui::MakeImage(canvas, name, Vector2(0.f), Vector2(1920.f, 1080.f), Color(0.f, 0.f, 0.f, 0.6f));
    auto* panel = theme::MakePanel(dim->gameObject(), name + "Panel", Vector2(0.f), panelSize);
    // An empty title creates no text object; the menu advert uses this to leave its panel to the
    // picture.
    if (!title.empty())
        ui::MakeText(panel, name + "Title", title, Vector2(0.f, panelSize.y * 0.5f - 70.f),
                     Vector2(panelSize.x - 80.f, 90.f), theme::kHeadingFontSize, theme::kGold);
    // Switching off the root also hides what callers add to the panel afterwards, so they can
    // build the content without showing it.
    dim->gameObject()->SetActive(false);
    return panel;
}

engine::Text* Body(GameObject* panel, const std::string& name, const std::string& text, Vector2 position,
                   Vector2 size) {
    return ui::MakeText(panel, name, text, position, size, theme::kBodyFontSize, theme::kTextLight);
}

// A round "X" in the panel's top right corner.
engine::Button* CloseCross(GameObject* panel, const std::string& name, Vector2 panelSize) {
    // The centre lies 30 units inside both edges and the button is 90 wide, so it sticks out 15
    // units past the corner. `panelSize` must be the size the panel was made with, or the cross
    // lands elsewhere.
    auto* button =
        theme::MakePageButton(panel, name, "X", Vector2(panelSize.x * 0.5f - 30.f, panelSize.y * 0.5f - 30.f),
                              Vector2(90.f, 90.f), theme::kStop);
    button->gameObject()->GetComponent<engine::Image>()->sprite.name = art::SpriteNames::kButtonRound;
    return button;
}

// The actions passed in capture plain pointers to the hub, the pages or the more-games component,
// with no check at press time. Keep each button below the object that carries its component, so
// that it does not outlive the target.
template <class F> void OnClick(engine::Button* button, F action) { button->onClick.AddListener(std::move(action)); }

// This does not go through MakePopup: the overlay has no panel and stays active, so it is showing
// as soon as the hub's object is activated.
void BuildLoadingOverlay(VARNConfigs* hub, GameObject* canvas) {
    auto* overlay = ui::MakeImage(canvas, "loadingPage", Vector2(0.f), Vector2(1920.f, 1080.f), theme::kBackdropBottom);
    ui::MakeText(overlay->gameObject(), "loadingTitle", "HERO DRIVE", Vector2(0.f, 80.f), Vector2(1400.f, 160.f),
                 theme::kTitleFontSize + 30, theme::kGold);
    ui::MakeText(overlay->gameObject(), "loadingText", "Loading...", Vector2(0.f, -80.f), Vector2(800.f, 80.f),
                 theme::kBodyFontSize, theme::kTextDim);
    hub->loadingPage = overlay->gameObject();
}

// The UserAgreement component sits on the popup's root, not on the panel, so page->gameObject() at
// the end is already the object the hub has to show. Each row has a box with a tick on it and,
// beside the box, a link that opens the document.
void BuildUserAgreement(VARNConfigs* hub, GameObject* canvas) {
    const Vector2 size(1200.f, 820.f);
    GameObject* panel = MakePopup(canvas, "UserAgreementPage", size, "Before you drive");
    auto* page = panel->transform()->parent()->gameObject()->AddComponent<UserAgreement>();
    Body(panel, "UserAgreementText",
         "Hero Drive keeps your progress on this device.\nPlease read and accept our terms to play.",
         Vector2(0.f, 180.f), Vector2(1080.f, 160.f));
    // `box`, `tick` and `link` become object names. The lookups after the loop repeat the box and
    // link names, and the tick name decides which field of the page receives the tick, so a
    // renamed row needs the same change there.
    struct Row {
        const char* box;
        const char* tick;
        const char* link;
        const char* label;
        float y;
    };
    const Row rows[] = {{"Checkbox_PP", "tickPP", "PPClicked", "Privacy Policy", 20.f},
                        {"Checkbox_UA", "tickUA", "AgreementClicked", "Terms of Use", -120.f}};
    for (const Row& row : rows) {
        auto* box =
            ui::MakeButton(panel, row.box, "", Vector2(-330.f, row.y), Vector2(100.f, 100.f), theme::kTextLight);
        auto* tick =
            ui::MakeText(box->gameObject(), row.tick, "✔", Vector2(0.f), Vector2(100.f, 100.f), 70, theme::kGo);
        // The tick covers the whole box. If it took presses itself, they would not reach the
        // checkbox button underneath.
        tick->raycastTarget = false;
        // The plate has zero alpha, so only the label shows while the whole 620 by 100 area
        // belongs to the button.
        auto* link = ui::MakeButton(panel, row.link, row.label, Vector2(90.f, row.y), Vector2(620.f, 100.f),
                                    Color(0.f, 0.f, 0.f, 0.f));
        // The button's caption is a child named "Text"; it is fetched here to be restyled as a
        // link.
        auto* label = link->gameObject()->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
        label->color = theme::kSecondary;
        label->fontSize = theme::kBodyFontSize + 4;
        (row.tick == std::string("tickPP") ? page->tickPP : page->tickUA) = tick->gameObject();
    }
    // The four row buttons are found again by name among the panel's children, since the loop
    // keeps no pointers to them. Each name must match the table above exactly.
    OnClick(panel->transform()->Find("Checkbox_PP")->gameObject()->GetComponent<engine::Button>(),
            [page] { page->Checkbox_PP(); });
    OnClick(panel->transform()->Find("Checkbox_UA")->gameObject()->GetComponent<engine::Button>(),
            [page] { page->Checkbox_UA(); });
    OnClick(panel->transform()->Find("PPClicked")->gameObject()->GetComponent<engine::Button>(),
            [page] { page->PPClicked(); });
    OnClick(panel->transform()->Find("AgreementClicked")->gameObject()->GetComponent<engine::Button>(),
            [page] { page->AgreementClicked(); });
    // No tick is checked here: the press goes straight to GuestBtnClicked, and any condition on
    // the two boxes belongs in the page.
    OnClick(theme::MakePageButton(panel, "GuestBtnClicked", "ACCEPT", Vector2(0.f, -300.f), Vector2(480.f, 120.f),
                                  theme::kGo),
            [page] { page->GuestBtnClicked(); });
    hub->UserAgreementPage = page->gameObject();
}

// Builds three independent popups. The rating and sharing ones report to hub methods, while the
// language one closes itself. In each case the hub receives the panel's parent, so that activating
// the field shows the dimmer and the panel together.
void BuildPrompts(VARNConfigs* hub, GameObject* canvas) {
    const Vector2 size(1000.f, 600.f);
    GameObject* rate = MakePopup(canvas, "RatePopup", size, "Enjoying Hero Drive?");
    Body(rate, "RatePopupText", "Give us five stars on the store -\nit helps us build more roads!", Vector2(0.f, 60.f),
         Vector2(900.f, 160.f));
    // The stars stand at x = -240, -120, 0, 120 and 240, centred on the panel. They are decoration
    // and take no presses; only the button below them rates.
    for (int i = 0; i < 5; ++i)
        ui::MakeImage(rate, "RateStar" + std::to_string(i + 1), Vector2(-240.f + 120.f * i, -70.f),
                      Vector2(100.f, 100.f), theme::kGold, art::SpriteNames::kIconStar)
            ->raycastTarget = false;
    OnClick(theme::MakePageButton(rate, "RateBtnClicked", "RATE NOW", Vector2(0.f, -200.f), Vector2(440.f, 110.f)),
            [hub] { hub->RateBtnClicked(); });
    OnClick(CloseCross(rate, "Rate_CloseBtnClicked", size), [hub] { hub->Rate_CloseBtnClicked(); });
    hub->RatePopup = rate->transform()->parent()->gameObject();

    GameObject* share = MakePopup(canvas, "SharePopup", size, "Racing with friends?");
    Body(share, "SharePopupText", "Share Hero Drive and see who\nfinishes the levels first.", Vector2(0.f, 40.f),
         Vector2(900.f, 160.f));
    OnClick(theme::MakePageButton(share, "ShareBtnClicked", "SHARE", Vector2(0.f, -180.f), Vector2(440.f, 110.f),
                                  theme::kSecondary),
            [hub] { hub->ShareBtnClicked(); });
    OnClick(CloseCross(share, "Close_ShareBtnClicked", size), [hub] { hub->Close_ShareBtnClicked(); });
    hub->SharePopup = share->transform()->parent()->gameObject();

    // The language popup has no behaviour of its own: the game speaks English.
    GameObject* languages = MakePopup(canvas, "LanguagesPopup", Vector2(800.f, 640.f), "Language");
    const char* names[] = {"English", "More languages soon"};
    // The first line, at y = 90, is bright as the language in use; the second, at y = -30, is
    // dimmed. Neither is a button.
    for (int i = 0; i < 2; ++i)
        Body(languages, "Language" + std::to_string(i + 1), names[i], Vector2(0.f, 90.f - 120.f * i),
             Vector2(700.f, 90.f))
            ->color = i == 0 ? theme::kTextLight : theme::kTextDim;
    GameObject* languagesRoot = languages->transform()->parent()->gameObject();
    // The size is repeated from the MakePopup call above and has to stay equal to it for the cross
    // to sit in the corner. The action captures the root, so the dimmer goes away with the panel.
    OnClick(CloseCross(languages, "LanguagesPopup_CloseBtn", Vector2(800.f, 640.f)),
            [languagesRoot] { languagesRoot->SetActive(false); });
    hub->LanguagesPopup = languagesRoot;
}

// Pressing the picture and pressing the cross are separate hub calls. The cross starts out of
// reach, so a newly shown advert cannot be closed until the hub brings the cross in.
void BuildMenuAdvert(VARNConfigs* hub, GameObject* canvas) {
    const Vector2 size(1160.f, 760.f);
    GameObject* panel = MakePopup(canvas, "menuAdPopup", size, "");
    // 1080 by 608 has nearly the same proportions as the 128 by 72 built-in picture, so that
    // picture is not visibly stretched.
    auto* picture =
        MakePicture(panel, "MenuAdImage", Vector2(0.f, -20.f), Vector2(1080.f, 608.f), theme::kPrimary, theme::kStop);
    auto* pictureButton = ui::AddClickingButton(picture->gameObject());
    OnClick(pictureButton, [hub] { hub->MenuAdClicked(); });
    ui::MakeText(panel, "menuAdLabel", "SPONSORED", Vector2(-430.f, 335.f), Vector2(300.f, 60.f), 34, theme::kTextDim);
    auto* close = CloseCross(panel, "menuAd_CloseBtn", size);
    OnClick(close, [hub] { hub->Close_MenuAd(); });
    // Hidden and shrunk until EnableMenuADCloseBtn grows it in.
    close->transform()->SetLocalScale(engine::Vector3(0.f, 0.f, 1.f));
    // Both states have to be undone to show the cross: activating it alone would leave it at zero
    // size, and scaling it alone would leave it inactive.
    close->gameObject()->SetActive(false);
    hub->MenuAdImage = picture;
    // The field takes the cross's Image, not its Button, so code using it reaches the object
    // through the image.
    hub->menuAd_CloseBtn = close->gameObject()->GetComponent<engine::Image>();
    hub->menuAdPopup = panel->transform()->parent()->gameObject();
}

// One ExitPage component serves both exit popups, so it sits on their common canvas and not on
// either of them. The larger popup offers other games and a rating button; the smaller one has
// only text, quit and stay.
void BuildExitPopups(VARNConfigs* hub, GameObject* canvas) {
    auto* exitPage = canvas->AddComponent<ExitPage>();

    const Vector2 size(1500.f, 860.f);
    GameObject* online = MakePopup(canvas, "ExitWithInternetObj", size, "Leaving already?");
    Body(online, "ExitWithInternetText", "Try one of our other games:", Vector2(0.f, 250.f), Vector2(1200.f, 70.f));
    // One colour pair per tile. This table, `slots` and the loop share the index i, so all three
    // must keep the same length.
    const Color tints[][2] = {{theme::kSecondary, theme::kPanelEdge},
                              {theme::kGo, theme::kSecondary},
                              {theme::kPrimary, theme::kGold},
                              {theme::kStop, theme::kPrimary}};
    // Pointers to the hub's own fields, so that the loop can fill ExitAdImg1 to ExitAdImg4 by
    // index.
    engine::Ref<engine::Image>* slots[] = {&hub->ExitAdImg1, &hub->ExitAdImg2, &hub->ExitAdImg3, &hub->ExitAdImg4};
    for (int i = 0; i < 4; ++i) {
        // A step of 330 with tiles 300 wide leaves gaps of 30: the centres are -495, -165, 165 and
        // 495.
        auto* tile = MakePicture(online, "ExitAdImg" + std::to_string(i + 1), Vector2(-495.f + 330.f * i, 40.f),
                                 Vector2(300.f, 300.f), tints[i][0], tints[i][1]);
        *slots[i] = tile;
        auto* button = ui::AddClickingButton(tile->gameObject());
        // The fourth tile shows its picture but opens nothing.
        if (i == 0) OnClick(button, [exitPage] { exitPage->Game1Clicked(); });
        if (i == 1) OnClick(button, [exitPage] { exitPage->Game2Clicked(); });
        if (i == 2) OnClick(button, [exitPage] { exitPage->Game3Clicked(); });
    }
    // Both popups have a button named "Yes", and both call the same ExitPage::Yes.
    OnClick(theme::MakePageButton(online, "Yes", "QUIT", Vector2(-420.f, -290.f), Vector2(360.f, 120.f), theme::kStop),
            [exitPage] { exitPage->Yes(); });
    OnClick(theme::MakePageButton(online, "RateOurGameBtnClicked", "RATE US", Vector2(0.f, -290.f),
                                  Vector2(360.f, 120.f), theme::kPrimary, art::SpriteNames::kIconStar),
            [exitPage] { exitPage->RateOurGameBtnClicked(); });
    OnClick(theme::MakePageButton(online, "ExitWithInternet_NoBtnClicked", "STAY", Vector2(420.f, -290.f),
                                  Vector2(360.f, 120.f), theme::kGo),
            [exitPage] { exitPage->ExitWithInternet_NoBtnClicked(); });
    OnClick(CloseCross(online, "CloseExitWithInternet", size), [exitPage] { exitPage->CloseExitWithInternet(); });

    const Vector2 smallSize(1000.f, 560.f);
    GameObject* offline = MakePopup(canvas, "ExitPageObj", smallSize, "Leaving already?");
    Body(offline, "ExitPageText", "Your progress is saved.\nCome back for the next drive!", Vector2(0.f, 50.f),
         Vector2(900.f, 160.f));
    OnClick(theme::MakePageButton(offline, "Yes", "QUIT", Vector2(-220.f, -170.f), Vector2(360.f, 120.f), theme::kStop),
            [exitPage] { exitPage->Yes(); });
    OnClick(theme::MakePageButton(offline, "ExitWithoutInternet_NoBtnClicked", "STAY", Vector2(220.f, -170.f),
                                  Vector2(360.f, 120.f), theme::kGo),
            [exitPage] { exitPage->ExitWithoutInternet_NoBtnClicked(); });
    OnClick(CloseCross(offline, "CloseExitWithoutInternet", smallSize),
            [exitPage] { exitPage->CloseExitWithoutInternet(); });

    // The hub and the ExitPage hold the same two roots under different field names. If a popup is
    // replaced, both sets have to be updated.
    hub->ExitWithInternetObj = online->transform()->parent()->gameObject();
    hub->ExitPageObj = offline->transform()->parent()->gameObject();
    exitPage->exitWithInternetPopup = hub->ExitWithInternetObj;
    exitPage->exitwithoutInternetPopup = hub->ExitPageObj;
}

void BuildMoreGamesObjects(VARNMoreGames* moreGames, GameObject* canvas) {
    // The small icons in the menu's bottom left corner; one of them shows at a time.
    for (int i = 0; i < 4; ++i) {
        // All four icons share one position, which works only while no more than one is active;
        // hence each is switched off below.
        auto* icon = MakePicture(canvas, "moreGamesIcon" + std::to_string(i + 1), Vector2(-830.f, -380.f),
                                 Vector2(190.f, 190.f), theme::kSecondary, theme::kGo);
        // `i` is captured by value, because the loop variable is gone by the time of a press.
        // MGIconClicked counts from 1, while the moreGamesIcon array counts from 0.
        OnClick(ui::AddClickingButton(icon->gameObject()), [moreGames, i] { moreGames->MGIconClicked(i + 1); });
        ui::MakeText(icon->gameObject(), "moreGamesIconLabel", "MORE GAMES", Vector2(0.f, -120.f), Vector2(260.f, 50.f),
                     30, theme::kGold)
            ->raycastTarget = false;
        icon->gameObject()->SetActive(false);
        moreGames->moreGamesIcon[static_cast<std::size_t>(i)] = icon->gameObject();
    }

    // The carousel page: four tiles on a strip behind a window one tile wide.
    const Vector2 size(1560.f, 920.f);
    GameObject* page = MakePopup(canvas, "moreGamesObj", size, "MORE GAMES");
    auto* window = ui::MakeElement(page, "moreGamesWindow", Vector2(0.f, -10.f), Vector2(1200.f, 600.f));
    // The mask cuts the strip off at the window's edges; without it the neighbouring tiles would
    // show across the page.
    window->AddComponent<engine::RectMask>();
    // The strip is four steps of 1200 wide and starts at x = 1800. The first tile sits at -1800 on
    // it, so it appears at 1800 - 1800 = 0, the middle of the window. With the strip at 600 the
    // second tile, at -600, is centred. These stops are the defaults of `val` in
    // BuildPublisherServices, so the spacing and that list belong together.
    auto* strip = ui::MakeElement(window, "allMoreGames", Vector2(1800.f, 0.f), Vector2(4800.f, 600.f));
    const Color tints[][2] = {{theme::kPrimary, theme::kStop},
                              {theme::kSecondary, theme::kPanelEdge},
                              {theme::kGo, theme::kSecondary},
                              {theme::kGold, theme::kPrimary}};
    engine::Ref<engine::Image>* slots[] = {&moreGames->MoreGamesImg1, &moreGames->MoreGamesImg2,
                                           &moreGames->MoreGamesImg3, &moreGames->MoreGamesImg4};
    for (int i = 0; i < 4; ++i) {
        // Tiles are 1100 wide on a step of 1200, which leaves 100 units between neighbours and 50
        // on either side of the centred one.
        auto* tile = MakePicture(strip, "MoreGamesImg" + std::to_string(i + 1), Vector2(-1800.f + 1200.f * i, 0.f),
                                 Vector2(1100.f, 580.f), tints[i][0], tints[i][1]);
        *slots[i] = tile;
        auto* button = ui::AddClickingButton(tile->gameObject());
        if (i == 0) OnClick(button, [moreGames] { moreGames->Mg1Clicked(); });
        if (i == 1) OnClick(button, [moreGames] { moreGames->Mg2Clicked(); });
        if (i == 2) OnClick(button, [moreGames] { moreGames->Mg3Clicked(); });
        if (i == 3) OnClick(button, [moreGames] { moreGames->Mg4Clicked(); });
    }
    moreGames->allMoreGames = strip;
    // Makes a round button with a picture instead of a caption. At x = 690 either way its inner
    // edge is at 630, which is 30 units clear of the window's edge at 600.
    auto arrow = [&](const char* name, const char* sprite, float x) {
        auto* button =
            theme::MakePageButton(page, name, "", Vector2(x, -10.f), Vector2(120.f, 120.f), theme::kSecondary);
        button->gameObject()->GetComponent<engine::Image>()->sprite.name = art::SpriteNames::kButtonRound;
        ui::MakeImage(button->gameObject(), "Icon", Vector2(0.f), Vector2(80.f, 80.f), engine::Colors::white, sprite)
            ->raycastTarget = false;
        return button;
    };
    OnClick(arrow("PrevBtnClicked", art::SpriteNames::kArrowLeft, -690.f),
            [moreGames] { moreGames->PrevBtnClicked(); });
    OnClick(arrow("NextBtnClicked", art::SpriteNames::kArrowRight, 690.f),
            [moreGames] { moreGames->NextBtnClicked(); });
    // The dots stand at -120, -40, 40 and 120 and all start in the dark colour. That colour is
    // read from the component now, so dotBlackClr must be set before this function runs.
    for (int i = 0; i < 4; ++i) {
        auto* dot = ui::MakeImage(page, "dotObj" + std::to_string(i + 1), Vector2(-120.f + 80.f * i, -370.f),
                                  Vector2(40.f, 40.f), moreGames->dotBlackClr, art::SpriteNames::kButtonRound);
        dot->raycastTarget = false;
        moreGames->dotObj[static_cast<std::size_t>(i)] = dot->gameObject();
    }
    OnClick(CloseCross(page, "CloseBtn", size), [moreGames] { moreGames->CloseBtn(); });
    moreGames->moreGamesObj = page->transform()->parent()->gameObject();

    // The level-end advert: a picture at the left edge of the result pages.
    auto* lcAd = ui::MakeElement(canvas, "lcAdObj", Vector2(-760.f, -60.f), Vector2(340.f, 420.f));
    ui::MakeText(lcAd, "lcAdLabel", "MORE GAMES", Vector2(0.f, 180.f), Vector2(340.f, 50.f), 32, theme::kGold)
        ->raycastTarget = false;
    auto* lcPicture =
        MakePicture(lcAd, "LcAdImg", Vector2(0.f, -30.f), Vector2(320.f, 320.f), theme::kPrimary, theme::kSecondary);
    OnClick(ui::AddClickingButton(lcPicture->gameObject()), [moreGames] { moreGames->LcAdClicked(); });
    moreGames->LcAdImg = lcPicture;
    moreGames->lcAdObj = lcAd;
    lcAd->SetActive(false);
}

// Numbers of a design list, each kept to `range`.
std::vector<float> Numbers(const DesignNode& node, DesignRange range) {
    // Each item yields one number, with 0 as the fallback passed for it, so the positions in the
    // result match those in the file. Callers check the length themselves.
    std::vector<float> numbers;
    for (const DesignNode& item : node.Items())
        numbers.push_back(item.Float(0.f, range));
    return numbers;
}

// An [r, g, b, a] colour of the design file, or the fallback.
engine::Color ColorFrom(const DesignNode& node, engine::Color fallback) {
    // Only a list of exactly four numbers counts. A list such as [1, 0, 0] is not completed with
    // an alpha: the whole fallback is used.
    const std::vector<float> values = Numbers(node, kDesignUnit);
    return values.size() == 4 ? engine::Color(values[0], values[1], values[2], values[3]) : fallback;
}

} // namespace

// The order matters throughout: register the art, create an inactive object, set the fields, build
// the popups that read or fill them, and activate at the end. The returned hub is already awake.
VARNConfigs* BuildPublisherServices() {
    art::RegisterArtSprites();
    bool bundledHost = false;
    const std::string host = ConfigurationHost(bundledHost);

    // The hub's fields are set before it wakes: the menu-advert address is built on waking.
    auto* hubObject = GameObject::Create("VARNConfigs");
    // Switched off before any component is added, so that the components wait for the activation
    // at the end.
    hubObject->SetActive(false);
    hubObject->AddComponent<DontDestroyOnLoad>();
    auto* hub = hubObject->AddComponent<VARNConfigs>();
    hub->configHost = host;
    hub->configHostIsBundled = bundledHost;
    hub->documentTimeout = DesignValue<float>(kData, "hub/documentTimeout", 20.f, {1.0, 120.0});
    // Plain concatenation works because ConfigurationHost guarantees the closing slash.
    hub->xmlLink = host + DesignValue<std::string>(kData, "hub/configurationDocument", "Haldrun.xml");
    // The number is cast as it stands, so the design file has to hold a value that GameCategory
    // defines.
    hub->game_category = static_cast<GameCategory>(DesignValue<int>(kData, "hub/game_category", 3));
    // The scene to go to and the loading time come from flow.json, not from the publisher file
    // like the fields around them.
    hub->NextSceneName = DesignValue<std::string>("flow.json", "hub/NextSceneName", "MenuScene");
    hub->loadingTime = DesignValue<float>("flow.json", "hub/loadingTime", 1.5f);
    hub->menuAdDelay = DesignValue<float>(kData, "hub/menuAdDelay", 2.f, {0.0, 60.0});
    hub->showMenuAd = DesignValue<int>(kData, "hub/showMenuAd", 1);
    hub->showAds = DesignValue<int>(kData, "hub/showAds", 0);
    const DesignNode data = DesignNode::Root(kData);
    // An empty list is skipped, so the flags the component starts with stay in force.
    if (auto flags = Numbers(data.At("hub/adsInPageType"), kDesignCount); !flags.empty()) hub->adsInPageType = flags;
    // The field's present value is passed as its own fallback, so a file without the key leaves
    // the built-in address unchanged.
    hub->storeDetailsUrl = DesignValue<std::string>(kData, "hub/storeDetailsUrl", hub->storeDetailsUrl);
    hub->storeDeveloperUrl = DesignValue<std::string>(kData, "hub/storeDeveloperUrl", hub->storeDeveloperUrl);
    hub->storeAccount = DesignValue<std::string>(kData, "hub/storeAccount", "");
    hub->MenuAdImageLink = DesignValue<std::string>(kData, "hub/MenuAdImageLink", "");

    // Being a child of the hub's object, the canvas stays inactive until the hub is activated and
    // then lives as long as the hub does.
    auto* popups = GameObject::Create("PublisherCanvas", hubObject);
    popups->AddComponent<engine::Canvas>()->sortingOrder = kPopupOrder;
    BuildLoadingOverlay(hub, popups);
    BuildUserAgreement(hub, popups);
    BuildPrompts(hub, popups);
    BuildMenuAdvert(hub, popups);
    // The exit popups need a canvas of their own because the sorting order belongs to the canvas:
    // 60 puts them above the other popups at 40.
    auto* exits = GameObject::Create("ExitCanvas", hubObject);
    exits->AddComponent<engine::Canvas>()->sortingOrder = kExitOrder;
    BuildExitPopups(hub, exits);

    auto* moreGamesObject = GameObject::Create("VARNMoreGames");
    moreGamesObject->SetActive(false);
    moreGamesObject->AddComponent<DontDestroyOnLoad>();
    auto* moreGames = moreGamesObject->AddComponent<VARNMoreGames>();
    moreGames->configHost = host;
    moreGames->showLcAd = DesignValue<int>(kData, "moreGames/showLcAd", 0);
    moreGames->LcAdLink = DesignValue<std::string>(kData, "moreGames/LcAdLink", "");
    const auto positions = Numbers(data.At("moreGames/val"), kDesignCoordinate);
    // The defaults go in first and the file replaces as many as it has. A list of [1700, 500]
    // gives 1700, 500, -600, -1800; entries after the fourth are ignored, and fractions are cut
    // off.
    moreGames->val = {1800, 600, -600, -1800};
    for (std::size_t i = 0; i < moreGames->val.size() && i < positions.size(); ++i)
        moreGames->val[i] = static_cast<std::int32_t>(positions[i]);
    moreGames->dotWhiteClr = ColorFrom(data.At("moreGames/dotWhiteClr"), moreGames->dotWhiteClr);
    // Must come before BuildMoreGamesObjects, which paints the dots with this colour. The fallback
    // here is a fixed dark blue, whereas the light colour falls back to the component's own value.
    moreGames->dotBlackClr = ColorFrom(data.At("moreGames/dotBlackClr"), Color(0.2f, 0.25f, 0.35f, 1.f));
    auto* moreGamesCanvas = GameObject::Create("MoreGamesCanvas", moreGamesObject);
    moreGamesCanvas->AddComponent<engine::Canvas>()->sortingOrder = kMoreGamesOrder;
    BuildMoreGamesObjects(moreGames, moreGamesCanvas);

    // Both components wake here, the hub first, once their fields and popup references are
    // complete.
    hubObject->SetActive(true);
    moreGamesObject->SetActive(true);
    return hub;
}

} // namespace game
