#pragma once
// The buttons the two result pages share: a page button whose press goes to the page's one
// handler under the button's own name, and the row of publisher links (share, more games, rate).
#include "engine/core/game_object.h"
#include "engine/math/math_types.h"
#include "engine/ui/button.h"
#include "game/art/sprite_art.h"
#include "game/scenes/page_theme.h"

#include <string>

namespace game::result_pages {

// A themed page button that calls `page->OnButtonClickEvent(name)` while the page exists.
template <class Page>
engine::Button* RoutedButton(engine::GameObject* parent, Page& page, const std::string& name, const std::string& label,
                             engine::Vector2 position, engine::Vector2 size, engine::Color color = theme::kPrimary,
                             const std::string& icon = {}) {
    engine::Button* button = theme::MakePageButton(parent, name, label, position, size, color, icon);
    engine::Ref<Page> target(&page);
    button->onClick.AddListener([target, name] {
        if (Page* p = target.get()) p->OnButtonClickEvent(name);
    });
    return button;
}

// "ShareBtn", "MoreGamesBtn" and "RateUsBtn" in a row centred at `y`.
template <class Page> void PublisherRow(engine::GameObject* parent, Page& page, float y) {
    const engine::Vector2 size(300.f, 84.f);
    RoutedButton(parent, page, "ShareBtn", "SHARE", engine::Vector2(-340.f, y), size, theme::kSecondary);
    RoutedButton(parent, page, "MoreGamesBtn", "MORE GAMES", engine::Vector2(0.f, y), size, theme::kSecondary);
    RoutedButton(parent, page, "RateUsBtn", "RATE US", engine::Vector2(340.f, y), size, theme::kSecondary,
                 art::SpriteNames::kIconStar);
}

} // namespace game::result_pages
