/*
 * Lets a script open a scene by name and confirms two frames later that it is the active one,
 * reporting a bad argument as a script error and a different scene as a failure.
 */
#include "tooling/scenes/scene_script_commands.h"

#include "tooling/script/script_runner.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"

#include <string>
#include <vector>

namespace game {

namespace {

constexpr float kFrame = 1.f / 60.f;

engine::ScriptResult OpenScene(engine::Engine& engine, const std::vector<std::string>& args, std::string& error) {
    if (args.size() != 1) {
        error = "usage: open-scene NAME";
        return engine::ScriptResult::error;
    }
    // Checked before the load, so a misspelt name is a script error and leaves the open scene as
    // it is.
    if (!engine::SceneManager::Exists(args[0])) {
        error = "there is no scene named \"" + args[0] + "\"";
        return engine::ScriptResult::error;
    }
    engine::SceneManager::LoadScene(args[0]);
    engine.Step(kFrame); // the load takes effect at the end of the frame
    engine.Step(kFrame); // and the new scene starts in the next
    if (engine::SceneManager::ActiveSceneName() != args[0]) {
        error = "expected the scene \"" + args[0] + "\", found \"" + engine::SceneManager::ActiveSceneName() + "\"";
        return engine::ScriptResult::failed;
    }
    return engine::ScriptResult::passed;
}

} // namespace

void RegisterSceneScriptCommands() {
    // The wrap picks the overload that keeps error apart from failed.
    engine::RegisterScriptCommand("open-scene", engine::ScriptCommandChecked(OpenScene));
}

} // namespace game
