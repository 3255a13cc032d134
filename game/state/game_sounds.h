#pragma once
// The game's own sounds, made in code once per run of the process: the menu music loop, the
// button click and the in-game music loop.
#include "engine/audio/audio_clip.h"

namespace game::GameSounds {

engine::AudioClipPtr MenuMusic();
engine::AudioClipPtr ButtonClick();
engine::AudioClipPtr InGameMusic();

} // namespace game::GameSounds
