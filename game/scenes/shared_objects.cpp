/*
 * Puts together one root object that holds the sound manager and, as its children, three audio
 * sources whose clips come from the game's sounds. The sources are handed to the manager through
 * its fields.
 */
#include "game/scenes/shared_objects.h"

#include "engine/core/game_object.h"
#include "game/state/game_sounds.h"
#include "game/state/sound_manager.h"

namespace game {

using engine::AudioSource;
using engine::GameObject;

namespace {
AudioSource* Source(GameObject* parent, const char* name, engine::AudioClipPtr clip, bool loop, bool playOnAwake) {
    auto* source = GameObject::Create(name, parent)->AddComponent<AudioSource>();
    source->clip = std::move(clip);
    source->loop = loop;
    source->playOnAwake = playOnAwake;
    return source;
}
} // namespace

GameObject* BuildSoundManager() {
    auto* root = GameObject::Create("SoundManager");
    auto* manager = root->AddComponent<SoundManager>();
    // The menu music starts by itself when the first manager wakes.
    manager->Sound_Menu = Source(root, "Sound_Menu", GameSounds::MenuMusic(), true, true);
    manager->Sound_Button = Source(root, "Sound_Button", GameSounds::ButtonClick(), false, false);
    // Loops like the menu music but does not play on awake, so the two tracks do not start
    // together.
    manager->Sound_InGameBG = Source(root, "Sound_InGameBG", GameSounds::InGameMusic(), true, false);
    return root;
}

} // namespace game
