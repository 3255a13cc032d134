/*
 * Builds and runs an overlay that shows a message and can copy it. Open either refills the sheet
 * held in `current` or builds a new tree: a root with canvas and sheet, a backdrop, and a panel
 * with labels and buttons. The button callbacks lead back to Copy and Close on that sheet. Both
 * Close and OnDestroy empty `current`, so the next Open builds a fresh sheet.
 */
#include "engine/device/share_sheet.h"

#include "engine/core/app_static.h"
#include "engine/core/game_object.h"
#include "engine/device/device.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// The sheet now open, or an empty reference; it is what keeps Open from stacking a second overlay.
AppStatic<Ref<ShareSheet>> current;

constexpr int kSortingOrder = 900; // over every page, under nothing the game draws

// The base of the panels, labels and buttons below: an object under `parent` with a RectTransform,
// to which the caller adds what is drawn.
GameObject* Element(GameObject* parent, const std::string& name, Vector2 position, Vector2 size) {
    auto* go = GameObject::Create(name, parent);
    auto* rect = go->AddComponent<RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return go;
}

Image* Panel(GameObject* parent, const std::string& name, Vector2 position, Vector2 size, Color color) {
    auto* image = Element(parent, name, position, size)->AddComponent<Image>();
    image->color = color;
    return image;
}

Text* Label(GameObject* parent, const std::string& name, Vector2 position, Vector2 size, int fontSize,
            TextAnchor alignment, Color color) {
    auto* text = Element(parent, name, position, size)->AddComponent<Text>();
    text->fontSize = fontSize;
    text->alignment = alignment;
    text->color = color;
    // Labels take no presses, so a press on a button's caption reaches the button beneath it.
    text->raycastTarget = false;
    return text;
}

// The caption is a child as large as the button. `label`, when given, receives it so that the text
// can be changed later, as Copy does.
Button* PushButton(GameObject* parent, const std::string& name, const std::string& caption, Vector2 position,
                   Color color, Text** label = nullptr) {
    const Vector2 size(360.f, 110.f);
    auto* image = Panel(parent, name, position, size, color);
    auto* button = image->gameObject()->AddComponent<Button>();
    Text* text = Label(image->gameObject(), "Text", Vector2(0.f), size, 46, TextAnchor::MiddleCenter, Colors::white);
    text->text = caption;
    if (label) *label = text;
    return button;
}

} // namespace

ShareSheet* ShareSheet::Current() { return current.get().get(); }

void ShareSheet::Open(const std::string& subject, const std::string& message) {
    // With a sheet already open only its texts change; the tree and its callbacks stay.
    if (ShareSheet* open = Current()) {
        open->Fill(subject, message);
        return;
    }
    auto* root = GameObject::Create("ShareSheet");
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    // Set on the root, which holds the whole overlay, so the parts stay together across a scene
    // change.
    DontDestroyOnLoad(root);
    auto* sheet = root->AddComponent<ShareSheet>();
    current = Ref<ShareSheet>(sheet);

    // The dimmed backdrop takes every press beside the panel and, as a system sheet does, closes
    // the sheet. It is the panel's sibling, so presses on the panel never count as its own.
    auto* shade = GameObject::Create("ShareSheet_Shade", root);
    shade->AddComponent<RectTransform>()->Stretch();
    shade->AddComponent<Image>()->color = Color(0.f, 0.f, 0.f, 0.6f);
    // The callback holds a plain pointer to the sheet. The button lives under the sheet's own
    // object, so the two go together when that object is destroyed.
    shade->AddComponent<Button>()->onClick.AddListener([sheet] { sheet->Close(); });

    const Color ink(0.12f, 0.13f, 0.16f, 1.f);
    auto* panel = Panel(root, "ShareSheet_Panel", Vector2(0.f), Vector2(1240.f, 620.f), Color(0.97f, 0.97f, 0.98f, 1.f))
                      ->gameObject();
    sheet->subjectText_ = Label(panel, "ShareSheet_Subject", Vector2(0.f, 230.f), Vector2(1140.f, 90.f), 56,
                                TextAnchor::MiddleCenter, ink);
    sheet->messageText_ =
        Label(panel, "ShareSheet_Message", Vector2(0.f, 30.f), Vector2(1140.f, 280.f), 38, TextAnchor::UpperLeft, ink);
    PushButton(panel, "ShareSheet_CopyBtn", "Copy", Vector2(-220.f, -220.f), Color(0.16f, 0.45f, 0.85f, 1.f),
               &sheet->copyLabel_)
        ->onClick.AddListener([sheet] { sheet->Copy(); });
    PushButton(panel, "ShareSheet_CloseBtn", "Close", Vector2(220.f, -220.f), Color(0.45f, 0.47f, 0.52f, 1.f))
        ->onClick.AddListener([sheet] { sheet->Close(); });
    // Must come last, since Fill writes through the three label pointers set above.
    sheet->Fill(subject, message);
}

// The copy caption is reset too: a sheet refilled after a copy would otherwise still say "Copied"
// about a message that was not copied.
void ShareSheet::Fill(const std::string& subject, const std::string& message) {
    message_ = message;
    subjectText_->text = subject.empty() ? "Share" : "Share: " + subject;
    messageText_->text = message;
    copyLabel_->text = "Copy";
}

// Copies the stored message without the subject, and leaves the sheet open.
void ShareSheet::Copy() {
    Device::CopyToClipboard(message_);
    copyLabel_->text = "Copied";
}

void ShareSheet::Close() {
    // Emptied before Destroy, so an Open right after this builds a new sheet instead of refilling
    // one that is going away.
    if (current.get().get() == this) current = Ref<ShareSheet>();
    Destroy(gameObject());
}

// Covers a sheet destroyed by some way other than Close. The comparison keeps an older sheet from
// clearing the reference to a newer one.
void ShareSheet::OnDestroy() {
    if (current.get().get() == this) current = Ref<ShareSheet>();
}

} // namespace engine
