/*
 * Keeps one painter in a function-local static, built on first use, and hands it over by swapping
 * in an empty one.
 */
#include "engine/graphics/first_picture.h"

#include <utility>

namespace engine {

namespace {
std::function<FirstPicture()>& Painter() {
    static std::function<FirstPicture()> painter;
    return painter;
}
} // namespace

void SetFirstPicture(std::function<FirstPicture()> painter) { Painter() = std::move(painter); }

std::function<FirstPicture()> TakeFirstPicture() { return std::exchange(Painter(), nullptr); }

} // namespace engine
