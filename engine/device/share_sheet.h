#pragma once
// ShareSheet: the desktop's stand-in for a phone's share sheet — an overlay over every page with
// the subject, the message and two buttons: "ShareSheet_CopyBtn" puts the message on the
// clipboard, "ShareSheet_CloseBtn" closes the overlay. Built from the engine's interface model,
// so the window draws it and headless scripts can tap it; it stays across scene changes.
#include "engine/core/component.h"

#include <string>

namespace engine {

class Text;

class ShareSheet : public Component {
public:
    // Opens the overlay with this subject and message (or refills the one already open).
    static void Open(const std::string& subject, const std::string& message);
    // The open overlay, or nullptr.
    static ShareSheet* Current();

    const std::string& message() const { return message_; }
    void Copy();
    void Close();

    void OnDestroy() override;

private:
    void Fill(const std::string& subject, const std::string& message);

    std::string message_;
    Text* subjectText_ = nullptr; // children of this object
    Text* messageText_ = nullptr;
    Text* copyLabel_ = nullptr;
};

} // namespace engine
