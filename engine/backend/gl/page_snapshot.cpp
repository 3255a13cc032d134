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

// The look of the corners (texture place and colour); where they are is kept apart.
void AddCornerLooks(FrameSignature& s, const std::vector<UiVertex>& vertices) {
    s.Add(vertices.size());
    for (const UiVertex& v : vertices) {
        AddVector(s, v.uv);
        s.Add(v.color);
    }
}

// The rectangles of the masks at or above the element, which clip it; false when there are none.
bool AddMasks(FrameSignature& s, const Graphic& graphic) {
    bool masked = false;
    for (const Transform* t = graphic.transform(); t; t = t->parent()) {
        if (!t->gameObject()->GetComponent<RectMask>()) continue;
        const Rect r = RectTransform::LayoutOf(*t->gameObject()).CanvasRect();
        AddVector(s, r.min);
        AddVector(s, r.max);
        masked = true;
    }
    return masked;
}

// Mixes in the image's picture; true when every pixel of it is opaque (no picture: plain white).
bool AddPicture(FrameSignature& s, const Image& image) {
    const Sprite* sprite = Sprite::FromHandle(image.sprite.texture);
    SpritePtr named;
    if (!sprite && !image.sprite.name.empty()) {
        named = Sprites::Find(image.sprite.name);
        sprite = named.get();
    }
    // Textures never change once made: their id stands for their pixels.
    const bool textured = sprite && sprite->texture();
    s.Add(textured ? sprite->texture()->id() : std::uint64_t{0});
    if (!textured) return true;
    const Vector4 uv = sprite->uvRect();
    AddVector(s, {uv.x, uv.y});
    AddVector(s, {uv.z, uv.w});
    return !sprite->texture()->hasAlpha();
}

// What decides the glyphs drawn: the words, their size and wrapping width in pixels, the alignment,
// and whether they sit on whole pixels (an unscaled element) or stretch with a scaling one.
void AddText(FrameSignature& s, const Text& text, const std::vector<UiVertex>& vertices, float fitScale,
             Vector2 frameScale) {
    s.Text(text.text);
    s.Add(text.fontSize);
    s.Add(text.fontStyle);
    s.Add(text.alignment);
    s.Add(std::lround(static_cast<float>(text.fontSize) * fitScale));
    const float elementScale = std::max(std::abs(frameScale.x), 1e-4f);
    const float width = std::abs(vertices[2].position.x - vertices[0].position.x) * fitScale;
    s.Add(static_cast<int>(std::floor(width / elementScale)));
    s.Add(frameScale.x == 1.f && frameScale.y == 1.f);
}

// The window pixels an element paints fully opaque when it is one untilted rectangle of opaque
// colour (corners bottom-left, top-left, top-right, top-right, bottom-right, bottom-left), else
// none. Shrunk by a pixel all round: edge pixels may be only partly covered.
PixelBox OpaqueCover(const std::vector<UiVertex>& v, const Vector2* corners, int width, int height) {
    if (v.size() != 6) return {};
    for (const UiVertex& vertex : v)
        if (vertex.color.a != 255) return {};
    const Vector2 bl = corners[0], tl = corners[1], tr = corners[2], br = corners[4];
    const bool quad = corners[5] == bl && corners[3] == tr && bl.x == tl.x && tl.y == tr.y && tr.x == br.x &&
                      br.y == bl.y && bl.x < tr.x && bl.y < tr.y;
    if (!quad) return {};
    const auto clampX = [&](float x) { return static_cast<int>(std::clamp(x, 0.f, static_cast<float>(width))); };
    const auto clampY = [&](float y) { return static_cast<int>(std::clamp(y, 0.f, static_cast<float>(height))); };
    PixelBox cover{clampX(std::ceil(bl.x) + 1.f), clampY(std::ceil(bl.y) + 1.f), clampX(std::floor(tr.x) - 1.f),
                   clampY(std::floor(tr.y) - 1.f)};
    return cover.empty() ? PixelBox{} : cover;
}

bool Holds(const PixelBox& outer, const PixelBox& inner) {
    return !outer.empty() && outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 &&
           outer.y1 >= inner.y1;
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
    corners_.clear();
    for (Graphic* g : ui->DrawList()) {
        FrameSignature s;
        const Canvas* canvas = g->canvas();
        const CanvasFit fit =
            canvas ? canvas->FitTo(static_cast<float>(width), static_cast<float>(height)) : CanvasFit{};
        s.Add(fit.scale);
        AddVector(s, fit.offset);
        const bool masked = AddMasks(s, *g);
        const UiRotation turn = UiRotation::Of(*g->gameObject());
        const std::vector<UiVertex>& vertices = g->Vertices();
        AddCornerLooks(s, vertices);
        Element e{
            g,  0, {}, {}, static_cast<std::uint32_t>(corners_.size()), static_cast<std::uint32_t>(vertices.size()),
            1.f};
        // Where the corners land in the window, turned and fitted: a turn or a move shows here.
        for (const UiVertex& v : vertices)
            corners_.push_back(fit.offset + turn.Apply(v.position) * fit.scale);
        Vector2 lo(INFINITY), hi(-INFINITY);
        if (auto* text = dynamic_cast<Text*>(g)) {
            // Glyphs set at one edge of the rectangle move with that edge and with its width.
            e.reach = 2.f;
            e.spills = true;
            if (!text->text.empty() && vertices.size() >= 3) {
                const Vector2 frameScale = RectTransform::LayoutOf(*text->gameObject()).frame.scale;
                AddText(s, *text, vertices, fit.scale, frameScale);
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
            } else {
                s.Text(text->text);
            }
        } else {
            const auto* image = dynamic_cast<Image*>(g);
            const bool opaquePicture = image && AddPicture(s, *image);
            for (const UiVertex& v : vertices)
                Hold(lo, hi, turn, fit, v.position);
            if (opaquePicture && !masked && turn.identity())
                e.cover = OpaqueCover(vertices, corners_.data() + e.firstCorner, width, height);
        }
        e.signature = s.value();
        e.box = ToPixels(lo, hi, width, height);
        elements_.push_back(e);
    }
}

bool PageSnapshot::Misses(std::size_t index, const Graphic* graphic, const PixelBox& box) const {
    if (index >= elements_.size()) return false;
    const Element& e = elements_[index];
    if (e.graphic != graphic || e.spills) return false;
    const PixelBox& b = e.box;
    return b.empty() || b.x1 <= box.x0 || b.x0 >= box.x1 || b.y1 <= box.y0 || b.y0 >= box.y1;
}

bool PageSnapshot::Hidden(std::size_t i) const {
    const PixelBox& box = elements_[i].box;
    if (box.empty()) return true;
    for (std::size_t j = i + 1; j < elements_.size(); ++j)
        if (Holds(elements_[j].cover, box)) return true;
    return false;
}

float PageSnapshot::Moved(const Element& now, const PageSnapshot& before, const Element& then) const {
    float most = 0.f;
    for (std::uint32_t k = 0; k < now.corners; ++k) {
        const Vector2 step = glm::abs(corners_[now.firstCorner + k] - before.corners_[then.firstCorner + k]);
        most = std::max({most, step.x, step.y});
    }
    return most;
}

PageSnapshot::Damage PageSnapshot::Since(const PageSnapshot& before, PixelBox& box) const {
    box = {};
    if (!taken_ || !before.taken_ || whole_ != before.whole_ || elements_.size() != before.elements_.size())
        return Damage::whole;
    bool seen = false; // some change the eye would catch
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const Element& now = elements_[i];
        const Element& then = before.elements_[i];
        if (now.graphic != then.graphic) return Damage::whole; // an element came, went or moved in the order
        const bool restyled = now.signature != then.signature || now.corners != then.corners;
        const float moved = restyled ? 0.f : Moved(now, before, then);
        if (!restyled && moved == 0.f) continue;
        if (Hidden(i) && before.Hidden(i)) continue; // under an opaque element before and after
        // A slight mover is drawn anew along with any other change, so the screen shows one page.
        box = box.Union(now.box).Union(then.box);
        seen = seen || restyled || moved * now.reach >= kStillPixels;
    }
    if (!seen) box = {};
    if (box.empty()) return Damage::none;
    const double all = static_cast<double>(width_) * static_cast<double>(height_);
    return static_cast<double>(box.area()) > all * kWholeShare ? Damage::whole : Damage::part;
}

} // namespace engine
