// Graphic vertices: simple and filled images, and mesh modifiers recolouring them on rebuild.
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

class GraphicTest : public testing_support::EngineTest {
protected:
    // The base SetUp runs first because the canvas and image are created inside the engine it
    // prepares.
    void SetUp() override {
        EngineTest::SetUp();
        canvas = ui_testing::MakeCanvas();
        // (100, 100)-(300, 200): 200 wide, 100 high
        image = ui_testing::MakeImage("Bar", canvas, {200.f, 150.f}, {200.f, 100.f});
    }
    GameObject* canvas = nullptr;
    Image* image = nullptr;
};

// Area covered by a list of triangles.
float Area(const std::vector<UiVertex>& v) {
    float sum = 0.f;
    // Each three vertices form one triangle with none shared. An empty list gives 0, which the
    // "empty" fill case relies on.
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vector2 a = v[i + 1].position - v[i].position, b = v[i + 2].position - v[i].position;
        // Half the cross product, made positive so the winding does not matter. Each half of the
        // 200 by 100 quad gives 10000. Overlapping triangles would count twice, so drawing a
        // region twice shows up as too much area.
        sum += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return sum;
}

Rect Bounds(const std::vector<UiVertex>& v) {
    // Needs at least one vertex, since the box starts from the first. Call it only for shapes that
    // draw something.
    Rect r{v.front().position, v.front().position};
    for (const auto& x : v) {
        r.min = glm::min(r.min, x.position);
        r.max = glm::max(r.max, x.position);
    }
    return r;
}

TEST_F(GraphicTest, SimpleImageIsOneQuadInItsColour) {
    image->color = {1.f, 0.5f, 0.f, 0.25f};
    const auto& v = image->Vertices();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_FLOAT_EQ(Area(v), 200.f * 100.f);
    // Channels round to the nearest byte: 0.5 * 255 = 127.5 becomes 128 and 0.25 * 255 = 63.75
    // becomes 64. Cutting off would give 127 and 63.
    EXPECT_EQ(v[0].color, (Color32{255, 128, 0, 64}));
}

TEST_F(GraphicTest, FilledImagesCoverTheirFillFraction) {
    // Each area is the fraction of 20000. For the radial fill this means an eighth ends at a
    // corner even though the image is not square: 5000 for the quarter plus half a quarter, 2500,
    // is 7500. A true 45 degrees on this 200 by 100 box would cover 8750 in all.
    struct Case {
        const char* what;
        Image::FillMethod method;
        int origin;
        float amount;
        float area;
        Rect bounds; // checked for the straight fills
    } cases[] = {
        {"horizontal from the left", Image::FillMethod::Horizontal, 0, 0.25f, 5000.f, {{100.f, 100.f}, {150.f, 200.f}}},
        {"horizontal from the right",
         Image::FillMethod::Horizontal,
         1,
         0.25f,
         5000.f,
         {{250.f, 100.f}, {300.f, 200.f}}},
        {"vertical from the top", Image::FillMethod::Vertical, 1, 0.5f, 10000.f, {{100.f, 150.f}, {300.f, 200.f}}},
        {"radial quarter", Image::FillMethod::Radial360, 0, 0.25f, 5000.f, {}},
        {"radial three eighths", Image::FillMethod::Radial360, 2, 0.375f, 7500.f, {}},
        {"radial full", Image::FillMethod::Radial360, 0, 1.f, 20000.f, {}},
        {"empty", Image::FillMethod::Horizontal, 0, 0.f, 0.f, {}},
        {"over-full is clamped", Image::FillMethod::Vertical, 0, 3.f, 20000.f, {}},
    };
    image->type = Image::Type::Filled;
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        const auto& v = image->Vertices();
        EXPECT_NEAR(Area(v), c.area, 1.f) << c.what;
        // Rows with empty bounds check the area alone. This also keeps Bounds away from the
        // "empty" row, which may have no vertices.
        if (c.bounds.HasArea()) {
            const Rect b = Bounds(v);
            EXPECT_EQ(b.min, c.bounds.min) << c.what;
            EXPECT_EQ(b.max, c.bounds.max) << c.what;
        }
    }
}

TEST_F(GraphicTest, RadialFillSweepsClockwiseFromItsOrigin) {
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Radial360;
    image->fillOrigin = 2; // top
    image->fillAmount = 0.25f;
    image->fillClockwise = true;
    const Rect b = Bounds(image->Vertices());
    // The image's centre is (200, 150) and y grows upwards, so this quarter has nothing left of or
    // below the centre. The small margin allows for rounding.
    EXPECT_TRUE(b.min.x >= 200.f - 1e-3f && b.min.y >= 150.f - 1e-3f)
        << "a quarter clockwise from the top is the top-right quarter, found (" << b.min.x << ", " << b.min.y << ")";
    // Only the direction changes, so Vertices has to build the mesh again instead of returning the
    // previous one.
    image->fillClockwise = false;
    const Rect c = Bounds(image->Vertices());
    EXPECT_TRUE(c.max.x <= 200.f + 1e-3f && c.min.y >= 150.f - 1e-3f) << "anticlockwise: the top-left quarter";
}

// Paints every vertex one colour and counts its calls.
class Tint : public MeshModifier {
public:
    Color32 colour{1, 2, 3, 4};
    int calls = 0;
    void ModifyMesh(std::vector<UiVertex>& v) override {
        ++calls;
        for (auto& x : v)
            x.color = colour;
    }
};

TEST_F(GraphicTest, MeshModifiersRecolourEveryRebuild) {
    auto* text = GameObject::Create("Title", canvas);
    ui_testing::Place(text, {500.f, 500.f}, {300.f, 60.f});
    text->AddComponent<Text>()->text = "HERO DRIVE";
    auto* tint = text->AddComponent<Tint>();
    const auto& v = text->GetComponent<Text>()->Vertices();
    // Without vertices the loop below would check nothing and pass.
    ASSERT_FALSE(v.empty());
    for (const auto& x : v)
        EXPECT_EQ(x.color, tint->colour);
    // The second call has to run the modifier again, or the rebuilt mesh would lose its tint. It
    // comes after the loop because it may refill the list that v refers to.
    text->GetComponent<Text>()->Vertices();
    EXPECT_EQ(tint->calls, 2);
}

} // namespace
