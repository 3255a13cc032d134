#pragma once
// Fills an interface image with a picture from the publisher host.
#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <string>

namespace engine {
class Image;
}

namespace game {

// Largest picture body the publisher services accept.
inline constexpr std::size_t kMaxPublisherPictureBytes = 1 << 20;

// Downloads `address` and shows it on `image` as a sprite of the whole picture. Only a successful
// download that is a PNG or JPEG picture within the size limit replaces what the image shows; an
// empty address, a failed request, an error page or any other body leaves the image's own picture.
engine::Routine DownloadPictureInto(std::string address, engine::Ref<engine::Image> image);

// Opens a link that came from a downloaded document: an empty one does nothing, and only web
// addresses reach the browser (the device's rule for outside links); others are logged and refused.
void OpenDownloadedLink(const std::string& link);

} // namespace game
