#pragma once
// UiPass: the interface drawn over the 3D picture — every canvas's images and texts in drawing
// order, scaled from the canvas's reference resolution to the window and clipped by RectMasks,
// then the device toast.
#include "engine/backend/gl/gl_program.h"
#include "engine/backend/gl/gl_resources.h"
#include "engine/backend/gl/render_stats.h"
#include "engine/backend/gl/text_cache.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_vertex.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class DeviceService;
class Graphic;
class Image;
class PageSnapshot;
class Text;
class UiSystem;

class UiPass {
public:
    // `fonts` outlives the pass.
    explicit UiPass(TextRasterizer& fonts) : text_(fonts) {}
    bool Init(std::string& whyNot);
    // Draws the interface (ui may be null: no canvases) and the toast over the bound framebuffer.
    void Draw(UiSystem* ui, DeviceService* device, GlResources& resources, int width, int height);
    const UiPassStats& stats() const { return stats_; }
    // Keeps the next Draws inside window pixels [x0, x1) × [y0, y1) (a partial redraw of a page);
    // a box that is off draws everywhere again.
    // `page`, the snapshot of the page being drawn, names the images wholly outside the box, which
    // are then skipped rather than clipped away triangle by triangle.
    void LimitTo(bool on, int x0 = 0, int y0 = 0, int x1 = 0, int y1 = 0, const PageSnapshot* page = nullptr) {
        limit_ = {on, x0, y0, x1, y1};
        page_ = on ? page : nullptr;
    }

private:
    struct Vert {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    // A scissor rectangle in window pixels (origin bottom-left), or none.
    struct Clip {
        bool on = false;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool operator==(const Clip&) const = default;
    };
    // The clip of the masks above `graphic`; false when they leave nothing of it to see.
    bool ClipOf(Graphic& graphic, const Vector2& scale, const Vector2& offset, Clip& clip) const;
    void UseClip(const Clip& clip);
    // Sets GL's scissor to the current clip within the limit.
    void ApplyScissor();
    // Both draw the element turned by `turn` (canvas units) about its pivots.
    void DrawImage(Image& image, GlResources& resources, const Vector2& scale, const Vector2& offset,
                   const UiRotation& turn);
    void DrawText(Text& text, const Vector2& scale, const Vector2& offset, const UiRotation& turn);
    void DrawToast(const std::string& text, float secondsLeft);
    // Queues a quad; a change of texture flushes what was queued before.
    void Quad(GLuint texture, const Vert& bl, const Vert& tl, const Vert& tr, const Vert& br);
    void Triangle(GLuint texture, const Vert& a, const Vert& b, const Vert& c);
    void UseTexture(GLuint texture);
    void Flush();

    GlProgram program_;
    GLint screenSize_ = -1;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    std::size_t bufferCapacity_ = 0;
    TextCache text_;
    GLuint boundTexture_ = 0;
    int width_ = 0;
    int height_ = 0;
    GLuint white_ = 0;
    Clip clip_;
    Clip limit_;                         // a partial redraw's box, or none
    const PageSnapshot* page_ = nullptr; // the page of a partial redraw
    std::vector<Vert> verts_;            // reused every frame
    UiPassStats stats_;
};

} // namespace engine
