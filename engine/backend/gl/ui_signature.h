#pragma once
// The interface's part of a frame's signature: what the interface pass reads to draw the canvases and
// the toast, so an unchanged page can be left on screen without drawing it again.
#include "engine/backend/gl/frame_signature.h"

namespace engine {

class DeviceService;
class UiSystem;

// Mixes into `signature` every input of the interface pass at width × height: each graphic in drawing
// order with its vertices, picture, text, turn, masks and canvas fit, then the toast. `ui` and
// `device` may be null. Allocates nothing once the interface's lists are warm.
void AddInterfaceSignature(FrameSignature& signature, UiSystem* ui, const DeviceService* device, int width, int height);

} // namespace engine
