/*
 * Turns the interface's draw list into coloured, textured triangles in window pixels and draws
 * them in list order. For each graphic, Draw works out the canvas fit and the mask clip, then
 * DrawImage or DrawText queues vertices in one shared array. The queue goes to GL only when the
 * texture or the clip changes, or at the end, so neighbours that share both cost one draw call.
 * Init must have succeeded before Draw, and LimitTo takes effect from the next Draw on.
 */
#include "engine/backend/gl/ui_pass.h"

#include "engine/backend/gl/page_snapshot.h"
#include "engine/core/game_object.h"
#include "engine/device/device.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/internal/ui_system.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Positions arrive in window pixels with the origin at the bottom left and are mapped to clip
// space here: in a 1920 wide window x = 480 becomes 480 / 1920 × 2 - 1 = -0.5.
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// The toast belongs to no canvas, so it scales from this size by itself.
constexpr Vector2 kReference{1920.f, 1080.f};

Color32 Mix(const Color32& a, const Color32& b, float t) { return Color32::Lerp(a, b, t); }
} // namespace

bool UiPass::Init(std::string& whyNot) {
    // On failure nothing else has been created yet, and whyNot comes from the program build.
    if (!program_.Build(kUiVertex, kUiFragment, whyNot)) return false;
    screenSize_ = program_.Uniform("uScreenSize");
    glUseProgram(program_.id());
    // Texture unit 0 is the one Draw makes active.
    glUniform1i(program_.Uniform("uTexture"), 0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    // The attribute pointers below record the buffer bound at the time of the call, so it has to
    // be bound first. The vertex array keeps that link, and Draw then binds only the array.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vert), reinterpret_cast<const void*>(offsetof(Vert, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vert), reinterpret_cast<const void*>(offsetof(Vert, u)));
    glEnableVertexAttribArray(2);
    // Normalized bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vert),
                          reinterpret_cast<const void*>(offsetof(Vert, r)));
    glBindVertexArray(0);
    verts_.reserve(6 * 512);
    return true;
}

// Rectangles are rounded outwards so that partly covered pixels stay visible: a mask from 10.4 to
// 20.2 clips to 10 … 21. Nested masks intersect, so 0 … 100 within 60 … 200 leaves 60 … 100. An
// empty result returns false and the caller skips the graphic.
bool UiPass::ClipOf(Graphic& graphic, const Vector2& scale, const Vector2& offset, Clip& clip) const {
    clip = Clip{};
    // Every mask at or above the graphic narrows the visible rectangle (in window pixels).
    for (Transform* t = graphic.transform(); t; t = t->parent()) {
        if (!t->gameObject()->GetComponent<RectMask>()) continue;
        const Rect r = RectTransform::LayoutOf(*t->gameObject()).CanvasRect();
        const Vector2 lo = offset + r.min * scale, hi = offset + r.max * scale;
        const int x0 = static_cast<int>(std::floor(lo.x)), y0 = static_cast<int>(std::floor(lo.y));
        const int x1 = static_cast<int>(std::ceil(hi.x)), y1 = static_cast<int>(std::ceil(hi.y));
        // The first mask is taken as it is, since intersecting with the zeroed default would leave
        // nothing.
        if (!clip.on) {
            clip = {true, x0, y0, x1, y1};
        } else {
            clip.x0 = std::max(clip.x0, x0);
            clip.y0 = std::max(clip.y0, y0);
            clip.x1 = std::min(clip.x1, x1);
            clip.y1 = std::min(clip.y1, y1);
        }
    }
    return !clip.on || (clip.x1 > clip.x0 && clip.y1 > clip.y0);
}

void UiPass::UseClip(const Clip& clip) {
    if (clip == clip_) return;
    Flush(); // what was queued draws with the old scissor
    clip_ = clip;
    ApplyScissor();
}

// The limit applies even where no mask does. Boxes that do not meet give a negative extent, for
// instance 150 … 100, which is raised to 0 because glScissor rejects negative sizes; a scissor of
// zero size then lets no pixel through.
void UiPass::ApplyScissor() {
    Clip c = clip_;
    if (limit_.on && !c.on)
        c = limit_;
    else if (limit_.on)
        c = {true, std::max(c.x0, limit_.x0), std::max(c.y0, limit_.y0), std::min(c.x1, limit_.x1),
             std::min(c.y1, limit_.y1)};
    if (!c.on) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(c.x0, c.y0, std::max(0, c.x1 - c.x0), std::max(0, c.y1 - c.y0));
}

void UiPass::Flush() {
    if (verts_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const std::size_t bytes = verts_.size() * sizeof(Vert);
    // Capacity doubles past the need so that a slowly growing interface does not resize each time:
    // 72000 bytes ask for 144000, while a first small batch gets 64 KiB.
    if (bytes > bufferCapacity_) {
        bufferCapacity_ = std::max<std::size_t>(bytes * 2, 64 * 1024);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity_), nullptr, GL_STREAM_DRAW);
    } else {
        // Passing null gives the buffer fresh storage, so the upload need not wait for an earlier
        // draw that still reads the old contents.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), verts_.data());
    // The texture is bound here and not in UseTexture, because TextCache::Get may bind a new
    // texture of its own while vertices are queued.
    glBindTexture(GL_TEXTURE_2D, boundTexture_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts_.size()));
    ++stats_.drawCalls;
    verts_.clear();
}

// Only records the texture for the next Flush. The flush comes before the change, since the queued
// vertices belong to the old one.
void UiPass::UseTexture(GLuint texture) {
    if (texture == boundTexture_) return;
    Flush();
    boundTexture_ = texture;
}

void UiPass::Quad(GLuint texture, const Vert& bl, const Vert& tl, const Vert& tr, const Vert& br) {
    UseTexture(texture);
    // Two triangles sharing the diagonal from bottom-left to top-right, in the corner order that
    // DrawText reads from a text's vertices.
    verts_.insert(verts_.end(), {bl, tl, tr, tr, br, bl});
    ++stats_.quads;
}

void UiPass::Triangle(GLuint texture, const Vert& a, const Vert& b, const Vert& c) {
    UseTexture(texture);
    verts_.insert(verts_.end(), {a, b, c});
}

// The sprite is looked up by handle first and by name only if that fails. Without a texture the
// white one is used, so the vertex colours show unaltered.
void UiPass::DrawImage(Image& image, GlResources& resources, const Vector2& scale, const Vector2& offset,
                       const UiRotation& turn) {
    const Sprite* sprite = Sprite::FromHandle(image.sprite.texture);
    SpritePtr named;
    if (!sprite && !image.sprite.name.empty()) {
        named = Sprites::Find(image.sprite.name);
        sprite = named.get();
    }
    GLuint texture = white_;
    Vector4 uv(0.f, 0.f, 1.f, 1.f);
    if (sprite && sprite->texture()) {
        texture = resources.Texture(sprite->texture());
        uv = sprite->uvRect();
    }
    const std::vector<UiVertex>& vs = image.Vertices();
    // The bound i + 2 drops an incomplete triangle at the end and copes with an empty list.
    for (std::size_t i = 0; i + 2 < vs.size(); i += 3) {
        Vert t[3];
        for (int k = 0; k < 3; ++k) {
            const UiVertex& v = vs[i + static_cast<std::size_t>(k)];
            const Vector2 p = offset + turn.Apply(v.position) * scale;
            // The vertex's 0 … 1 coordinates are mapped into the sprite's part of the texture:
            // with uv.x = 0.25 and uv.z = 0.5, a vertex at 0.5 samples 0.375.
            t[k] = {
                p.x,       p.y,      uv.x + v.uv.x * (uv.z - uv.x), uv.y + v.uv.y * (uv.w - uv.y), v.color.r, v.color.g,
                v.color.b, v.color.a};
        }
        Triangle(texture, t[0], t[1], t[2]);
    }
}

void UiPass::DrawText(Text& text, const Vector2& scale, const Vector2& offset, const UiRotation& turn) {
    if (text.text.empty()) return;
    const std::vector<UiVertex>& vs = text.Vertices();
    if (vs.size() < 6) return;
    // The graphic's quad: bottom-left, top-left, top-right, (top-right), bottom-right, (bottom-left).
    const Color32 cbl = vs[0].color, ctl = vs[1].color, ctr = vs[2].color, cbr = vs[4].color;
    const Vector2 pmin = offset + glm::min(vs[0].position, vs[2].position) * scale;
    const Vector2 pmax = offset + glm::max(vs[0].position, vs[2].position) * scale;
    const UiFrame frame = RectTransform::LayoutOf(*text.gameObject()).frame;
    // Kept above zero because the wrap width is divided by it; abs ignores mirroring.
    const float elementScale = std::max(std::abs(frame.scale.x), 1e-4f);
    const float elementScaleY = std::max(std::abs(frame.scale.y), 1e-4f);
    // Rendered at the element's unscaled size; a scaling element (a punch tween) stretches the quad.
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale.y));
    // The wrap width is in unscaled pixels, matching the rasterized size. A quad 600 pixels wide
    // at element scale 1.5 wraps at 400, and the result is stretched back by 1.5, so line breaks
    // do not shift while the element scales.
    const int wrap = static_cast<int>(std::floor((pmax.x - pmin.x) / elementScale));
    const int alignIndex = static_cast<int>(text.alignment);
    // The alignment value is read as a three by three grid, rows from the top: 5 gives horizontal
    // 2 (right) and vertical 1 (middle).
    const int horizontal = alignIndex % 3, vertical = alignIndex / 3;
    const TextCache::Rendered* r = text_.Get(text.text, pixelSize, text.fontStyle, wrap > 0 ? wrap : 0, horizontal);
    if (!r) return;
    ++stats_.texts;
    const float w = static_cast<float>(r->width) * elementScale;
    const float h = static_cast<float>(r->height) * elementScaleY;
    float x = horizontal == 0 ? pmin.x : horizontal == 1 ? (pmin.x + pmax.x - w) * 0.5f : pmax.x - w;
    // y grows upwards, so top alignment measures down from pmax.y.
    float y = vertical == 0 ? pmax.y - h : vertical == 1 ? (pmin.y + pmax.y - h) * 0.5f : pmin.y;
    if (elementScale == 1.f && elementScaleY == 1.f) {
        x = std::round(x); // whole pixels keep glyph edges sharp
        y = std::round(y);
    }
    // Colours across the glyph quad follow the element's corner colours (gradients from modifiers).
    const Vector2 span = glm::max(pmax - pmin, Vector2(1e-4f));
    // Blends the four corner colours, first along x and then along y. The clamps matter where the
    // glyph quad is larger than its element: the overhang takes the edge colour.
    auto colorAt = [&](float px, float py) {
        const float tx = std::clamp((px - pmin.x) / span.x, 0.f, 1.f);
        const float ty = std::clamp((py - pmin.y) / span.y, 0.f, 1.f);
        return Mix(Mix(cbl, cbr, tx), Mix(ctl, ctr, tx), ty);
    };
    auto vert = [&](float px, float py, float u, float v) {
        const Color32 c = colorAt(px, py);
        if (turn.identity()) return Vert{px, py, u, v, c.r, c.g, c.b, c.a};
        // Laid out unturned in window pixels; turned in canvas units like the images.
        const Vector2 safe = glm::max(glm::abs(scale), Vector2(1e-6f));
        // Goes back to canvas units, turns there and returns to pixels. The floor on scale avoids
        // a division by zero.
        const Vector2 p = offset + turn.Apply((Vector2(px, py) - offset) / safe) * safe;
        return Vert{p.x, p.y, u, v, c.r, c.g, c.b, c.a};
    };
    // Text rows are stored top first: v = 0 is the top edge.
    Quad(r->texture, vert(x, y, 0.f, 1.f), vert(x, y + h, 0.f, 0.f), vert(x + w, y + h, 1.f, 0.f),
         vert(x + w, y, 1.f, 1.f));
}

void UiPass::DrawToast(const std::string& message, float secondsLeft) {
    const float scale = std::min(width_ / kReference.x, height_ / kReference.y);
    const int pixelSize = std::max(8, static_cast<int>(std::lround(34.f * scale)));
    const TextCache::Rendered* r = text_.Get(message, pixelSize, FontStyle::Normal, static_cast<int>(width_ * 0.8f), 1);
    if (!r) return;
    // Full strength until the last 0.3 s: with 0.15 s left alpha is 0.5, giving 100 for the box
    // and 127 for the text.
    const float alpha = std::clamp(secondsLeft / 0.3f, 0.f, 1.f);
    const float w = static_cast<float>(r->width), h = static_cast<float>(r->height);
    const float x = std::round((width_ - w) * 0.5f), y = std::round(140.f * scale);
    const float pad = std::round(18.f * scale);
    const auto a = static_cast<std::uint8_t>(200.f * alpha);
    const auto ta = static_cast<std::uint8_t>(255.f * alpha);
    // The box is queued before the text, and the change of texture keeps that order, so the text
    // lands on top.
    Quad(white_, {x - pad, y - pad, 0, 0, 20, 20, 20, a}, {x - pad, y + h + pad, 0, 0, 20, 20, 20, a},
         {x + w + pad, y + h + pad, 0, 0, 20, 20, 20, a}, {x + w + pad, y - pad, 0, 0, 20, 20, 20, a});
    Quad(r->texture, {x, y, 0, 1, 255, 255, 255, ta}, {x, y + h, 0, 0, 255, 255, 255, ta},
         {x + w, y + h, 1, 0, 255, 255, 255, ta}, {x + w, y, 1, 1, 255, 255, 255, ta});
}

void UiPass::Draw(UiSystem* ui, DeviceService* device, GlResources& resources, int width, int height) {
    stats_ = {};
    clip_ = Clip{};
    // Called directly because UseClip returns early when the clip is unchanged, although the limit
    // or GL's own scissor state may have changed since the last Draw.
    ApplyScissor();
    width_ = width;
    height_ = height;
    white_ = resources.white();
    // Can be set without a flush, since the previous Draw ended by emptying the queue.
    boundTexture_ = white_;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: drawing 0.5 over 1 gives
    // 0.5 + 1 × 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    glUniform2f(screenSize_, static_cast<float>(width), static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    if (ui) {
        const std::vector<Graphic*>& list = ui->DrawList();
        const PixelBox limit{limit_.x0, limit_.y0, limit_.x1, limit_.y1};
        for (std::size_t i = 0; i < list.size(); ++i) {
            Graphic* g = list[i];
            if (page_ && page_->Misses(i, g, limit)) continue; // nothing of it inside a partial redraw
            Canvas* canvas = g->canvas();
            const CanvasFit fit =
                canvas ? canvas->FitTo(static_cast<float>(width), static_cast<float>(height)) : CanvasFit{};
            const Vector2 scale(fit.scale);
            Clip clip;
            if (!ClipOf(*g, scale, fit.offset, clip)) continue; // masked away entirely
            UseClip(clip);
            // Turned elements are drawn turned; presses still test their unturned rectangles.
            const UiRotation turn = UiRotation::Of(*g->gameObject());
            if (auto* image = dynamic_cast<Image*>(g))
                DrawImage(*image, resources, scale, fit.offset, turn);
            else if (auto* text = dynamic_cast<Text*>(g))
                DrawText(*text, scale, fit.offset, turn);
        }
    }
    // Ends the last graphic's clip, so masks do not cut the toast; the limit still does.
    UseClip(Clip{});
    if (device && !device->toastText.empty() && device->toastSecondsLeft > 0.f)
        DrawToast(device->toastText, device->toastSecondsLeft);
    Flush();
    // A scissor left on would also bound later clears.
    glDisable(GL_SCISSOR_TEST);
    // The cache ages by one step per Draw, so its textures do not expire while nothing is drawn.
    text_.EndFrame();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

} // namespace engine
