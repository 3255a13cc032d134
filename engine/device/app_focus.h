#pragma once
// The app's focus: the window (or a script in headless runs) reports when the player leaves
// and comes back, and every active component hears it through OnApplicationFocus.
namespace engine::Application {

// Tells every active component that the app lost (false) or regained (true) the focus; a report
// that repeats the current state is passed on too, as a window system may send it.
void ChangeFocus(bool hasFocus);
// The focus as last reported; true at start.
bool hasFocus();

} // namespace engine::Application
