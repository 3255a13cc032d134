/*
 * Fetches a picture in a coroutine and puts it on an interface image, and passes links from
 * documents to the device. Failures are logged and end the routine before the image is touched.
 */
#include "game/publisher/publisher_picture.h"

#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/graphics/sprite.h"
#include "engine/net/web_request.h"
#include "engine/ui/image.h"

namespace game {

// The address is taken by value because the coroutine outlives the call, and a reference could
// dangle across the wait.
engine::Routine DownloadPictureInto(std::string address, engine::Ref<engine::Image> image) {
    if (address.empty()) co_return;
    engine::WebRequestLimits limits;
    limits.maxBodyBytes = kMaxPublisherPictureBytes;
    limits.maxPictureBytes = kMaxPublisherPictureBytes;
    auto request = engine::WebRequest::Get(address, limits);
    co_await request;
    if (!request->error().empty()) {
        engine::Log("publisher", "picture not received: " + request->error());
        co_return;
    }
    engine::TexturePtr texture = request->texture();
    // A request without an error can still carry a body that is no usable picture, hence this
    // second check.
    if (!texture) {
        engine::Log("publisher", "picture refused (not a PNG or JPEG within the limit)");
        co_return;
    }
    auto sprite = engine::Sprite::Create(texture, engine::PixelRect{0.f, 0.f, static_cast<float>(texture->width()),
                                                                    static_cast<float>(texture->height())});
    // The image is looked up only after the wait, since it may have gone during the download.
    if (engine::Image* target = image.get()) target->sprite = {{}, engine::Sprite::Handle(sprite)};
}

void OpenDownloadedLink(const std::string& link) {
    if (link.empty()) return;
    // Outside input: the device opens only web addresses (store forms become their web pages).
    engine::Device::OpenURL(link, engine::LinkOrigin::Outside);
}

} // namespace game
