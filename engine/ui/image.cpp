#include "engine/ui/image.h"

#include "engine/math/mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::PopulateMesh(const Rect& rect, std::vector<UiVertex>& out) const {
    const Color32 c = Color32::FromColor(color);
    if (type == Type::Simple) {
        AddQuad(out, rect, {{0.f, 0.f}, {1.f, 1.f}}, c);
        return;
    }
    const float amount = std::isnan(fillAmount) ? 0.f : std::clamp(fillAmount, 0.f, 1.f);
    if (amount <= 0.f) return;
    Rect part = rect;
    Rect uv{{0.f, 0.f}, {1.f, 1.f}};
    switch (fillMethod) {
    case FillMethod::Horizontal:
        if (fillOrigin == 1) {
            part.min.x = rect.max.x - rect.size().x * amount;
            uv.min.x = 1.f - amount;
        } else {
            part.max.x = rect.min.x + rect.size().x * amount;
            uv.max.x = amount;
        }
        break;
    case FillMethod::Vertical:
        if (fillOrigin == 1) {
            part.min.y = rect.max.y - rect.size().y * amount;
            uv.min.y = 1.f - amount;
        } else {
            part.max.y = rect.min.y + rect.size().y * amount;
            uv.max.y = amount;
        }
        break;
    case FillMethod::Radial360:
        if (amount < 1.f) {
            PopulateRadial(rect, amount, c, out);
            return;
        }
        break;
    }
    AddQuad(out, part, uv, c);
}

// A pie slice of the rectangle: a fan from the centre through the boundary points between the
// start and end angles, including the corners the sweep passes.
void Image::PopulateRadial(const Rect& rect, float amount, Color32 c, std::vector<UiVertex>& out) const {
    const Vector2 centre = rect.center();
    const Vector2 half = rect.size() * 0.5f;
    if (half.x <= 0.f || half.y <= 0.f) return;
    // Angles in the unit square's own frame ([-1, 1]²), measured counter-clockwise from +x.
    static constexpr float kOriginAngle[4] = {-90.f, 0.f, 90.f, 180.f}; // bottom, right, top, left
    const float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)] * Mathf::Deg2Rad;
    const float sweep = amount * 2.f * Mathf::PI * (fillClockwise ? -1.f : 1.f);
    auto boundary = [&](float angle) {
        const Vector2 d{std::cos(angle), std::sin(angle)};
        const float t = 1.f / std::max(std::abs(d.x), std::abs(d.y));
        return d * t; // on the square's edge
    };
    auto vertex = [&](Vector2 unit) {
        const Vector2 p = centre + unit * half;
        return UiVertex{p, (unit + Vector2{1.f}) * 0.5f, c};
    };
    // Corners sit at odd multiples of 45°; visit those strictly inside the sweep in order.
    const float step = Mathf::PI / 2.f;
    Vector2 previous = boundary(start);
    auto fan = [&](Vector2 next) {
        out.push_back(vertex({0.f, 0.f}));
        out.push_back(vertex(previous));
        out.push_back(vertex(next));
        previous = next;
    };
    const float quarter = Mathf::PI / 4.f;
    if (sweep < 0.f) {
        float corner = std::floor((start - quarter) / step) * step + quarter;
        if (corner >= start) corner -= step;
        for (; corner > start + sweep; corner -= step)
            fan(boundary(corner));
    } else {
        float corner = std::ceil((start - quarter) / step) * step + quarter;
        if (corner <= start) corner += step;
        for (; corner < start + sweep; corner += step)
            fan(boundary(corner));
    }
    fan(boundary(start + sweep));
}

} // namespace engine
