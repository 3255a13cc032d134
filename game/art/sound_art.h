#pragma once
// Sounds generated in code: the engine hum (a loop whose pitch the vehicle raises with speed),
// the siren, music loops, the interface click, the coin pickup, a crash, the checkpoint chime,
// the finish fanfare and the squeal of sliding tyres.
#include "engine/audio/audio_clip.h"

namespace game::art {

// A seamless loop of a four-stroke engine at idle; play it looped and raise the pitch with speed.
engine::AudioClipPtr EngineSound();
// A seamless two-tone siren loop.
engine::AudioClipPtr SirenSound();
enum class MusicKind { Menu, Drive };
// A seamless music loop of a few bars.
engine::AudioClipPtr MusicLoop(MusicKind kind);
// The short click of an interface button.
engine::AudioClipPtr ClickSound();
engine::AudioClipPtr CoinSound();
engine::AudioClipPtr CrashSound();
// A bright two-note chime for a checkpoint passed.
engine::AudioClipPtr CheckpointSound();
// A short rising fanfare for the finish line.
engine::AudioClipPtr FinishSound();
// A seamless loop of tyres sliding on asphalt: a wavering screech over a hiss; play it looped and
// raise its volume with the slide.
engine::AudioClipPtr TyreSquealSound();

} // namespace game::art
