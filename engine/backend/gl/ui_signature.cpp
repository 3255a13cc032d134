/*
 * Feeds the inputs that decide how the interface looks into a FrameSignature, so that a change on
 * screen shows up as a change of signature. It walks the same draw list as UiPass::Draw and adds
 * each graphic's fit, masks, turn, vertices and picture or text, then the toast. The two must stay
 * in step: an input that drawing starts to use has to be added here as well, or its changes go
 * unnoticed.
 */
#include "engine/backend/gl/ui_signature.h"

#include "engine/core/game_object.h"
#include "engine/device/device.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/internal/ui_system.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"

#include <algorithm>

namespace engine {

namespace {

void AddVector(FrameSignature& s, Vector2 v) {
    s.Add(v.x);
    s.Add(v.y);
}

void AddVertices(FrameSignature& s, const std::vector<UiVertex>& vertices) {
    // The count goes first, so that lists of different lengths are told apart from whatever
    // follows them.
    s.Add(vertices.size());
    for (const UiVertex& v : vertices) {
        AddVector(s, v.position);
        AddVector(s, v.uv);
        s.Add(v.color);
    }
}

// A turn is an affine map of the plane: where it takes three points pins it down.
void AddTurn(FrameSignature& s, const GameObject& element) {
    const UiRotation turn = UiRotation::Of(element);
    s.Add(turn.identity());
    if (turn.identity()) return;
    // The points must not lie on one line. Spacing them 1000 units apart makes small turns count:
    // 0.001 radians moves the far points by about one unit.
    AddVector(s, turn.Apply({0.f, 0.f}));
    AddVector(s, turn.Apply({1000.f, 0.f}));
    AddVector(s, turn.Apply({0.f, 1000.f}));
}

// The rectangles of the masks at or above the element, which clip it.
void AddMasks(FrameSignature& s, Graphic& graphic) {
    for (Transform* t = graphic.transform(); t; t = t->parent()) {
        if (!t->gameObject()->GetComponent<RectMask>()) continue;
        // Canvas units are enough here, because the fit that turns them into pixels is added
        // separately.
        const Rect r = RectTransform::LayoutOf(*t->gameObject()).CanvasRect();
        AddVector(s, r.min);
        AddVector(s, r.max);
    }
}

void AddPicture(FrameSignature& s, const Image& image) {
    // Resolves the sprite in the same order as UiPass::DrawImage, handle before name.
    const Sprite* sprite = Sprite::FromHandle(image.sprite.texture);
    SpritePtr named;
    if (!sprite && !image.sprite.name.empty()) {
        named = Sprites::Find(image.sprite.name);
        sprite = named.get();
    }
    // Textures never change once made: their id stands for their pixels.
    const bool textured = sprite && sprite->texture();
    s.Add(textured ? sprite->texture()->id() : 0ull);
    // Untextured images are drawn plain white times their colours, so there is no sprite rectangle
    // to add.
    if (!textured) return;
    const Vector4 uv = sprite->uvRect();
    s.Add(uv.x);
    s.Add(uv.y);
    s.Add(uv.z);
    s.Add(uv.w);
}

void AddText(FrameSignature& s, Text& text) {
    s.Text(text.text);
    s.Add(text.fontSize);
    s.Add(text.fontStyle);
    s.Add(text.alignment);
    // The scale is needed besides the vertices because DrawText divides the quad's width by it to
    // find the wrap width: 600 pixels wrap at 600 with scale 1 but at 400 with scale 1.5.
    AddVector(s, RectTransform::LayoutOf(*text.gameObject()).frame.scale);
}

} // namespace

void AddInterfaceSignature(FrameSignature& s, UiSystem* ui, const DeviceService* device, int width, int height) {
    s.Add(width);
    s.Add(height);
    if (ui) {
        for (Graphic* g : ui->DrawList()) {
            s.Add(g);
            const Canvas* canvas = g->canvas();
            const CanvasFit fit =
                canvas ? canvas->FitTo(static_cast<float>(width), static_cast<float>(height)) : CanvasFit{};
            s.Add(fit.scale);
            AddVector(s, fit.offset);
            AddMasks(s, *g);
            AddTurn(s, *g->gameObject());
            AddVertices(s, g->Vertices());
            if (auto* image = dynamic_cast<Image*>(g))
                AddPicture(s, *image);
            else if (auto* text = dynamic_cast<Text*>(g))
                AddText(s, *text);
        }
    }
    // The same test by which Draw decides to show the toast.
    const bool toast = device && !device->toastText.empty() && device->toastSecondsLeft > 0.f;
    s.Add(toast);
    if (!toast) return;
    // Adding the fade and not the time left keeps the signature steady: 5 s and 2 s both give 1,
    // while 0.15 s gives 0.5.
    s.Text(device->toastText);
    // The toast fades in its last 0.3 s; before that it stands still.
    s.Add(std::clamp(device->toastSecondsLeft / 0.3f, 0.f, 1.f));
}

} // namespace engine
