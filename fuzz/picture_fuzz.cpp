// Pictures from outside (downloaded promotion pictures, pictures from files): any bytes go to the
// texture loader, which must refuse or decode them without reading or writing out of bounds.
#include "engine/graphics/texture.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    const engine::TexturePtr texture = engine::Texture::FromBytes(std::span(data, size), &why);
    if (texture && (texture->width() < 1 || texture->height() < 1 ||
                    texture->pixels().size() != static_cast<std::size_t>(texture->width() * texture->height())))
        __builtin_trap(); // a decoded picture always holds width × height pixels
    return 0;
}
