#include "art/Sounds.h"

#include <algorithm>
#include <initializer_list>

#include "art/Music.h"
#include "engine/audio/Synth.h"

namespace thumpyard::art {

namespace {

using engine::NoteHz;
using engine::Synth;
using engine::Voice;
using engine::Wave;

// Semitones from A4 of the notes the effects use.
constexpr float E4 = -5, G4 = -2, C5 = 3, E5 = 7, G5 = 10, C6 = 15, E6 = 19, G6 = 22;

// `shape` once per note, `spacing` seconds apart, at each note's pitch.
void AddNotes(Synth& synth, Voice shape, std::initializer_list<float> semitones, float spacing) {
    for (const float note : semitones) {
        shape.fromHz = NoteHz(note);
        synth.Add(shape);
        shape.at += spacing;
    }
}

Synth Layers(std::initializer_list<Voice> voices) {
    Synth synth;
    for (const Voice& v : voices) synth.Add(v);
    return synth;
}

// A whoosh of air: band-limited noise that swells and dies, over a falling hum.
Synth Swing() {
    return Layers({{.wave = Wave::Noise, .seconds = 0.14f, .attack = 0.05f, .decay = 0.1f, .release = 0.05f,
                    .gain = 0.6f, .lowPassHz = 2200.0f, .highPassHz = 400.0f, .seed = 11},
                   {.seconds = 0.16f, .fromHz = 260.0f, .toHz = 110.0f, .attack = 0.03f, .decay = 0.13f, .gain = 0.2f}});
}

// A hammer landing on something soft: a falling thud, a wooden knock and a click.
Synth Hit() {
    return Layers({{.seconds = 0.16f, .fromHz = 190.0f, .toHz = 55.0f, .attack = 0.002f, .decay = 0.15f, .gain = 0.9f},
                   {.wave = Wave::Triangle, .seconds = 0.07f, .fromHz = 520.0f, .toHz = 300.0f, .attack = 0.001f,
                    .decay = 0.06f, .gain = 0.3f},
                   {.wave = Wave::Noise, .seconds = 0.03f, .attack = 0.001f, .decay = 0.03f, .gain = 0.45f,
                    .lowPassHz = 3500.0f, .seed = 21}});
}

// A knock-out: a deep thump, a crunch, a snapping pop and two sparkles over the top.
Synth Kill() {
    Synth synth = Layers({{.seconds = 0.3f, .fromHz = 150.0f, .toHz = 38.0f, .attack = 0.002f, .decay = 0.28f, .gain = 1.0f},
                          {.wave = Wave::Noise, .seconds = 0.14f, .attack = 0.001f, .decay = 0.13f, .gain = 0.6f,
                           .lowPassHz = 5000.0f, .highPassHz = 300.0f, .seed = 31},
                          {.wave = Wave::Square, .seconds = 0.09f, .fromHz = 700.0f, .toHz = 180.0f, .attack = 0.001f,
                           .decay = 0.08f, .gain = 0.18f, .lowPassHz = 3000.0f}});
    AddNotes(synth, {.at = 0.03f, .seconds = 0.18f, .attack = 0.002f, .decay = 0.17f, .gain = 0.14f}, {G6, G6 + 5}, 0.04f);
    return synth;
}

// A small bright blip that jumps up.
Synth PickUp() {
    return Layers({{.seconds = 0.07f, .fromHz = 700.0f, .toHz = 1500.0f, .attack = 0.002f, .decay = 0.065f, .gain = 0.35f},
                   {.wave = Wave::Triangle, .at = 0.025f, .seconds = 0.06f, .fromHz = 1500.0f, .toHz = 1800.0f,
                    .decay = 0.05f, .gain = 0.15f}});
}

// Winding up: a buzzing rise, rushing air and a ping at the top.
Synth Sprint() {
    return Layers({{.wave = Wave::Saw, .seconds = 0.32f, .fromHz = 180.0f, .toHz = 720.0f, .attack = 0.02f,
                    .decay = 0.3f, .sustain = 0.3f, .gain = 0.22f, .lowPassHz = 2200.0f},
                   {.wave = Wave::Noise, .seconds = 0.3f, .attack = 0.08f, .decay = 0.22f, .gain = 0.3f,
                    .lowPassHz = 4000.0f, .highPassHz = 1200.0f, .seed = 41},
                   {.at = 0.12f, .seconds = 0.2f, .fromHz = 880.0f, .toHz = 1320.0f, .decay = 0.18f, .gain = 0.12f}});
}

// Two short beeps, as the warning sign lights up.
Synth MoleWarning() {
    Synth synth;
    AddNotes(synth, {.wave = Wave::Square, .seconds = 0.07f, .attack = 0.002f, .decay = 0.07f, .sustain = 0.6f,
                     .gain = 0.22f, .lowPassHz = 3500.0f},
             {C6, C6}, 0.14f);
    return synth;
}

// Earth bursting open: a rumble under a spray of dirt, and the mole popping up.
Synth MoleSurface() {
    return Layers({{.wave = Wave::Noise, .seconds = 0.4f, .attack = 0.01f, .decay = 0.38f, .gain = 0.55f,
                    .lowPassHz = 900.0f, .seed = 51},
                   {.seconds = 0.3f, .fromHz = 95.0f, .toHz = 45.0f, .attack = 0.005f, .decay = 0.28f, .gain = 0.6f},
                   {.wave = Wave::Triangle, .at = 0.05f, .seconds = 0.1f, .fromHz = 260.0f, .toHz = 520.0f,
                    .decay = 0.09f, .gain = 0.25f}});
}

// A cartoon pop: a fast upward glide with a click on its front.
Synth WormPop() {
    return Layers({{.seconds = 0.06f, .fromHz = 380.0f, .toHz = 1250.0f, .attack = 0.001f, .decay = 0.055f, .gain = 0.5f},
                   {.wave = Wave::Noise, .seconds = 0.015f, .attack = 0.0005f, .decay = 0.015f, .gain = 0.3f,
                    .highPassHz = 2500.0f, .seed = 61}});
}

// A short tick.
Synth Click() {
    return Layers({{.wave = Wave::Triangle, .seconds = 0.025f, .fromHz = 1400.0f, .toHz = 900.0f, .attack = 0.001f,
                    .decay = 0.024f, .gain = 0.35f},
                   {.wave = Wave::Noise, .seconds = 0.01f, .attack = 0.0005f, .decay = 0.01f, .gain = 0.15f,
                    .highPassHz = 3500.0f, .seed = 71}});
}

// A little fanfare up the major chord, the last note ringing with a shimmer above it.
Synth NewSkin() {
    Synth synth;
    const Voice note{.wave = Wave::Triangle, .seconds = 0.1f, .attack = 0.004f, .decay = 0.25f, .sustain = 0.2f,
                     .release = 0.1f, .gain = 0.32f};
    AddNotes(synth, note, {C5, E5, G5}, 0.09f);
    Voice last = note;
    last.at = 0.27f;
    last.seconds = 0.45f;
    last.decay = 0.5f;
    AddNotes(synth, last, {C6}, 0.0f);
    AddNotes(synth, {.at = 0.3f, .seconds = 0.4f, .attack = 0.01f, .decay = 0.4f, .gain = 0.08f}, {E6, G6, C6 + 12}, 0.05f);
    return synth;
}

// Down by half steps, the last note sagging: the match is lost.
Synth GameOver() {
    Synth synth;
    const Voice note{.wave = Wave::Triangle, .seconds = 0.16f, .attack = 0.01f, .decay = 0.1f, .sustain = 0.7f,
                     .release = 0.06f, .gain = 0.35f};
    AddNotes(synth, note, {G4, G4 - 1, G4 - 2}, 0.22f);
    synth.Add({.wave = Wave::Triangle, .at = 0.66f, .seconds = 0.5f, .fromHz = NoteHz(E4), .toHz = NoteHz(E4) * 0.9f,
               .attack = 0.01f, .decay = 0.45f, .sustain = 0.5f, .release = 0.25f, .gain = 0.35f});
    synth.Add({.wave = Wave::Square, .at = 0.66f, .seconds = 0.5f, .fromHz = NoteHz(E4 - 12), .toHz = NoteHz(E4 - 12) * 0.9f,
               .attack = 0.01f, .decay = 0.45f, .sustain = 0.4f, .release = 0.25f, .gain = 0.12f, .lowPassHz = 900.0f});
    return synth;
}

// A bell: the step's note with its octave and twelfth, the overtones dying first.
Synth ComboStep(int step) {
    const float hz = NoteHz(COMBO_ROOT + COMBO_SEMITONES[static_cast<size_t>(step)]);
    return Layers({{.seconds = 0.4f, .fromHz = hz, .attack = 0.002f, .decay = 0.4f, .gain = 0.4f},
                   {.seconds = 0.25f, .fromHz = 2.0f * hz, .attack = 0.002f, .decay = 0.25f, .gain = 0.15f},
                   {.seconds = 0.12f, .fromHz = 3.0f * hz, .attack = 0.002f, .decay = 0.12f, .gain = 0.07f}});
}

Synth Effect(SoundId id) {
    switch (id) {
        case SoundId::Swing: return Swing();
        case SoundId::Hit: return Hit();
        case SoundId::Kill: return Kill();
        case SoundId::PickUp: return PickUp();
        case SoundId::Sprint: return Sprint();
        case SoundId::MoleWarning: return MoleWarning();
        case SoundId::MoleSurface: return MoleSurface();
        case SoundId::WormPop: return WormPop();
        case SoundId::Click: return Click();
        case SoundId::NewSkin: return NewSkin();
        case SoundId::GameOver: return GameOver();
        default: return ComboStep(static_cast<int>(id) - static_cast<int>(SoundId::ComboFirst));
    }
}

}  // namespace

SoundId ComboSound(int kills) {
    const int step = std::clamp(kills - 2, 0, COMBO_STEPS - 1);
    return static_cast<SoundId>(static_cast<int>(SoundId::ComboFirst) + step);
}

engine::Sound MakeSound(SoundId id) {
    if (id == SoundId::MenuMusic) return MakeMenuMusic();
    if (id == SoundId::MatchMusic) return MakeMatchMusic();
    return Effect(id).Finish();
}

std::vector<engine::Sound> MakeSounds() {
    std::vector<engine::Sound> sounds;
    sounds.reserve(SOUND_COUNT);
    for (int id = 0; id < SOUND_COUNT; ++id) sounds.push_back(MakeSound(static_cast<SoundId>(id)));
    return sounds;
}

}  // namespace thumpyard::art
