/*
 * Prints what CollectSceneElements finds on the open scene as one line of key=value fields per
 * element, for a test to parse.
 */
#include "tooling/scenes/elements_script_command.h"

#include "tooling/scenes/scene_elements.h"
#include "tooling/script/script_runner.h"

#include <cstdio>
#include <string>
#include <vector>

namespace game {

namespace {

const char* YesNo(bool b) { return b ? "yes" : "no"; }

// Takes no arguments and passes even when the scene has no elements, in which case nothing is
// printed.
engine::ScriptResult Elements(engine::Engine&, const std::vector<std::string>& args, std::string& error) {
    if (!args.empty()) {
        error = "usage: elements";
        return engine::ScriptResult::error;
    }
    for (const SceneElement& e : CollectSceneElements()) {
        char rect[96];
        std::snprintf(rect, sizeof rect, "%.1f,%.1f,%.1f,%.1f", static_cast<double>(e.rect.min.x),
                      static_cast<double>(e.rect.min.y), static_cast<double>(e.rect.max.x),
                      static_cast<double>(e.rect.max.y));
        // An empty page becomes "-" so the field is never blank. The shown field needs both flags:
        // a visible button that is not interactable prints shown=no, yet its covered field is
        // still worked out from visibility alone.
        engine::ScriptPrint("element: " + e.name + " page=" + (e.page.empty() ? "-" : e.page) +
                            " kind=" + (e.kind == ElementKind::tap ? "tap" : "text") +
                            " shown=" + YesNo(e.shown && e.interactable) + " rect=" + rect +
                            " graphic=" + YesNo(e.hasGraphic) + " clipped=" + YesNo(e.clipped) +
                            " covered=" + YesNo(e.covered) + " hub=" + YesNo(e.persistent));
    }
    return engine::ScriptResult::passed;
}

} // namespace

void RegisterElementsScriptCommand() {
    engine::RegisterScriptCommand("elements", engine::ScriptCommandChecked(Elements));
}

} // namespace game
