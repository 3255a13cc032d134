// Publisher documents as a hostile or broken host may serve them: the input is parsed as XML and
// read as the configuration document, the menu-advert document and the more-games elements.
#include "engine/xml/xml_document.h"
#include "game/publisher/menu_advert_links.h"
#include "game/publisher/more_games_links.h"
#include "game/publisher/remote_configuration.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto document = engine::XmlDocument::Parse(text);
    if (!document) return 0;
    game::RemoteConfiguration settings;
    game::ReadRemoteConfiguration(*document, settings);
    int pictures = 0;
    const auto count = [&pictures](int, const std::string&) { ++pictures; };
    game::MenuAdvertLinks advert;
    game::ReadMenuAdvertDocument(*document, advert, count);
    game::MoreGamesLinks moreGames;
    game::ReadMoreGamesElements(*document, moreGames, count);
    return 0;
}
