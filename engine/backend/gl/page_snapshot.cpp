#include "engine/backend/gl/page_snapshot.h"

#include "engine/backend/gl/frame_signature.h"
#include "engine/core/game_object.h"
#include "engine/device/device.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"
#include "engine/math/math_types.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/internal/ui_system.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Pixels added around each element's box: bilinear filtering and rounding reach a little beyond it.
constexpr int kBleed = 2;
// Past this share of the picture a partial redraw saves too little to be worth it.
constexpr double kWholeShare = 0.5;

void AddVector(FrameSignature& s, Vector2 v) {
    s.Add(v.x);
    s.Add(v.y);
}

void AddVertices(FrameSignature& s, const std::vector<UiVertex>& vertices) {
    s.Add(vertices.size());
    for (const UiVertex& v : vertices) {
        AddVector(s, v.position);
        AddVector(s, v.uv);
        s.Add(v.color);
    }
}

// A turn is an affine map of the plane: where it takes three points pins it down.
void AddTurn(FrameSignature& s, const UiRotation& turn) {
    s.Add(turn.identity());
    if (turn.identity()) return;
    AddVector(s, turn.Apply({0.f, 0.f}));
    AddVector(s, turn.Apply({1000.f, 0.f}));
    AddVector(s, turn.Apply({0.f, 1000.f}));
}

// The rectangles of the masks at or above the element, which clip it.
void AddMasks(FrameSignature& s, const Graphic& graphic) {
    for (const Transform* t = graphic.transform(); t; t = t->parent()) {
        if (!t->gameObject()->GetComponent<RectMask>()) continue;
        const Rect r = RectTransform::LayoutOf(*t->gameObject()).CanvasRect();
        AddVector(s, r.min);
        AddVector(s, r.max);
    }
}

void AddPicture(FrameSignature& s, const Image& image) {
    const Sprite* sprite = Sprite::FromHandle(image.sprite.texture);
    SpritePtr named;
    if (!sprite && !image.sprite.name.empty()) {
        named = Sprites::Find(image.sprite.name);
        sprite = named.get();
    }
    // Textures never change once made: their id stands for their pixels.
    const bool textured = sprite && sprite->texture();
    s.Add(textured ? sprite->texture()->id() : std::uint64_t{0});
    if (!textured) return;
    const Vector4 uv = sprite->uvRect();
    AddVector(s, {uv.x, uv.y});
    AddVector(s, {uv.z, uv.w});
}

void AddText(FrameSignature& s, const Text& text, Vector2 frameScale) {
    s.Text(text.text);
    s.Add(text.fontSize);
    s.Add(text.fontStyle);
    s.Add(text.alignment);
    AddVector(s, frameScale);
}

// Grows `box` (float window pixels) to hold the canvas point `p` turned and fitted.
void Hold(Vector2& lo, Vector2& hi, const UiRotation& turn, const CanvasFit& fit, Vector2 p) {
    const Vector2 w = fit.offset + turn.Apply(p) * fit.scale;
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
}

PixelBox ToPixels(Vector2 lo, Vector2 hi, int width, int height) {
    if (!(lo.x <= hi.x && lo.y <= hi.y)) return {};
    // Clamped in float first: a far-off element must not overflow the conversion.
    const auto clampX = [&](float v) { return std::clamp(v, 0.f, static_cast<float>(width)); };
    const auto clampY = [&](float v) { return std::clamp(v, 0.f, static_cast<float>(height)); };
    PixelBox b;
    b.x0 = static_cast<int>(std::floor(clampX(lo.x - kBleed)));
    b.y0 = static_cast<int>(std::floor(clampY(lo.y - kBleed)));
    b.x1 = static_cast<int>(std::ceil(clampX(hi.x + kBleed)));
    b.y1 = static_cast<int>(std::ceil(clampY(hi.y + kBleed)));
    return b;
}

} // namespace

PixelBox PixelBox::Union(const PixelBox& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

void PageSnapshot::Take(UiSystem* ui, const DeviceService* device, const Color& sky, int width, int height) {
    taken_ = true;
    width_ = width;
    height_ = height;
    elements_.clear();
    FrameSignature whole;
    whole.Add(width);
    whole.Add(height);
    whole.Add(sky);
    const bool toast = device && !device->toastText.empty() && device->toastSecondsLeft > 0.f;
    whole.Add(toast);
    if (toast) {
        whole.Text(device->toastText);
        // The toast fades in its last 0.3 s; before that it stands still.
        whole.Add(std::clamp(device->toastSecondsLeft / 0.3f, 0.f, 1.f));
    }
    whole_ = whole.value();
    if (!ui) return;
    for (Graphic* g : ui->DrawList()) {
        FrameSignature s;
        const Canvas* canvas = g->canvas();
        const CanvasFit fit =
            canvas ? canvas->FitTo(static_cast<float>(width), static_cast<float>(height)) : CanvasFit{};
        s.Add(fit.scale);
        AddVector(s, fit.offset);
        AddMasks(s, *g);
        const UiRotation turn = UiRotation::Of(*g->gameObject());
        AddTurn(s, turn);
        const std::vector<UiVertex>& vertices = g->Vertices();
        AddVertices(s, vertices);
        Vector2 lo(INFINITY), hi(-INFINITY);
        if (auto* text = dynamic_cast<Text*>(g)) {
            const Vector2 frameScale = RectTransform::LayoutOf(*text->gameObject()).frame.scale;
            AddText(s, *text, frameScale);
            if (!text->text.empty() && vertices.size() >= 3) {
                // Glyphs may spill out of the element's rectangle (a line taller than it, a long
                // word): the box takes a margin of half a line all round, enough for a line twice
                // as tall as its rectangle. Anything spilling further is mended by the whole
                // redraw each second.
                Vector2 rmin = glm::min(vertices[0].position, vertices[2].position);
                Vector2 rmax = glm::max(vertices[0].position, vertices[2].position);
                const float line = static_cast<float>(text->fontSize) *
                                   std::max({std::abs(frameScale.x), std::abs(frameScale.y), 1.f});
                const Vector2 margin(line * 0.5f);
                rmin -= margin;
                rmax += margin;
                for (Vector2 p : {rmin, rmax, Vector2(rmin.x, rmax.y), Vector2(rmax.x, rmin.y)})
                    Hold(lo, hi, turn, fit, p);
            }
        } else {
            if (auto* image = dynamic_cast<Image*>(g)) AddPicture(s, *image);
            for (const UiVertex& v : vertices)
                Hold(lo, hi, turn, fit, v.position);
        }
        elements_.push_back({g, s.value(), ToPixels(lo, hi, width, height)});
    }
}

PageSnapshot::Damage PageSnapshot::Since(const PageSnapshot& before, PixelBox& box) const {
    box = {};
    if (!taken_ || !before.taken_ || whole_ != before.whole_ || elements_.size() != before.elements_.size())
        return Damage::whole;
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const Element& now = elements_[i];
        const Element& then = before.elements_[i];
        if (now.graphic != then.graphic) return Damage::whole; // an element came, went or moved in the order
        if (now.signature != then.signature) box = box.Union(now.box).Union(then.box);
    }
    if (box.empty()) return Damage::none;
    const double all = static_cast<double>(width_) * static_cast<double>(height_);
    return static_cast<double>(box.area()) > all * kWholeShare ? Damage::whole : Damage::part;
}

} // namespace engine
