/*
 * Composes two looping background tunes as data and renders them to sound through the synth. A
 * Song holds tempo, four chords, step patterns, voices and a melody; Render lays drums, harmony
 * and melody into one Synth and closes the result as a loop. All timing comes from the song's step
 * length, so changing the tempo moves every layer together. Patterns repeat in each bar, while
 * melody notes are placed from the start of the loop.
 */
#include "art/Music.h"

#include <array>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/audio/Synth.h"

namespace thumpyard::art {

namespace {

using engine::NoteHz;
using engine::Synth;
using engine::Voice;
using engine::Wave;

// The loop is 8 * 16 = 128 steps, and both melodies fill it exactly, their last note starting at
// 124 and lasting 4. Changing either constant means rewriting the melodies and patterns.
constexpr int BARS = 8;
constexpr int STEPS = 16;  // sixteenth notes a bar

// Semitones from A4.
constexpr float F3 = -16, G3 = -14, A3 = -12, C4 = -9;
constexpr float B4 = 2, C5 = 3, D5 = 5, E5 = 7, F5 = 8, G5 = 10, A5 = 12, B5 = 14, C6 = 15, D6 = 17, E6 = 19;

struct Chord {
    float root;  // in the pad's octave
    bool minor = false;

    // Root, third and fifth in semitones: C4 major gives -9, -5, -2, and A3 minor gives -12, -9,
    // -5.
    std::array<float, 3> Triad() const { return {root, root + (minor ? 3.0f : 4.0f), root + 7.0f}; }
};

struct Note {
    int step;  // from the loop's start
    float pitch;
    int length;  // steps
};

// One bar's pattern: 'x' plays on that sixteenth; an empty pattern never plays.
using Pattern = std::string_view;

// The songs below use designated initialisers, which C++ requires in declaration order, so moving
// a field here means moving it in both songs.
struct Song {
    float bpm;
    std::array<Chord, 4> chords;  // one a bar, twice round the loop
    Pattern kick, snare, hat;
    Pattern bass;   // the chord's root, two octaves down
    Voice bassVoice;
    Pattern pluck;  // the chord's tones in turn, an octave up
    Voice pluckVoice;
    Voice padVoice;  // the whole chord, held through the bar
    std::vector<Note> melody;
    Voice melodyVoice;

    // A beat is a quarter note and holds four steps: at 96 bpm, 60 / 96 / 4 = 0.15625 s, which
    // makes a bar 2.5 s and the loop 20 s.
    float StepSeconds() const { return 60.0f / bpm / 4.0f; }
    float Seconds() const { return StepSeconds() * STEPS * BARS; }
    const Chord& ChordOfBar(int bar) const { return chords[static_cast<size_t>(bar) % chords.size()]; }
};

const Voice KICK{.seconds = 0.14f, .fromHz = 130.0f, .toHz = 45.0f, .attack = 0.001f, .decay = 0.13f, .gain = 0.5f};
const Voice SNARE_NOISE{.wave = Wave::Noise, .seconds = 0.12f, .attack = 0.001f, .decay = 0.11f, .gain = 0.25f,
                        .lowPassHz = 6000.0f, .highPassHz = 900.0f, .seed = 81};
const Voice SNARE_BODY{.wave = Wave::Triangle, .seconds = 0.05f, .fromHz = 230.0f, .toHz = 170.0f, .attack = 0.001f,
                       .decay = 0.05f, .gain = 0.15f};
const Voice HAT{.wave = Wave::Noise, .seconds = 0.03f, .attack = 0.001f, .decay = 0.03f, .gain = 0.07f,
                .highPassHz = 7000.0f, .seed = 91};

// Calls `play(time, bar)` at every step of every bar where `pattern` has an 'x'.
template <class Play>
void EachHit(const Song& song, Pattern pattern, Play play) {
    // Time is counted in whole steps from the loop's start rather than summed, so rounding errors
    // do not build up. A pattern shorter than 16 leaves the rest of the bar silent; a longer one
    // would spill into the next bar, and in the last bar past the loop's end.
    for (int bar = 0; bar < BARS; ++bar)
        for (size_t step = 0; step < pattern.size(); ++step)
            if (pattern[step] == 'x')
                play(song.StepSeconds() * static_cast<float>(bar * STEPS + static_cast<int>(step)), bar);
}

// The voice is taken by value, so the song's own voice stays unchanged for the next note. Its
// starting pitch is replaced here, which is why drums, with their own pitch sweeps, go through
// AddHits instead.
void AddAt(Synth& synth, Voice v, float at, float semitones) {
    v.at = at;
    v.fromHz = NoteHz(semitones);
    synth.Add(v);
}

// Every layer of a drum at each hit of its pattern.
void AddHits(Synth& synth, const Song& song, Pattern pattern, std::initializer_list<Voice> layers) {
    EachHit(song, pattern, [&](float at, int) {
        for (Voice v : layers) {
            v.at = at;
            synth.Add(v);
        }
    });
}

void AddDrums(Synth& synth, const Song& song) {
    AddHits(synth, song, song.kick, {KICK});
    AddHits(synth, song, song.snare, {SNARE_NOISE, SNARE_BODY});
    AddHits(synth, song, song.hat, {HAT});
}

void AddHarmony(Synth& synth, const Song& song) {
    const float bar = song.StepSeconds() * STEPS;
    for (int b = 0; b < BARS; ++b) {
        Voice pad = song.padVoice;
        // Half the release is taken off the bar, so the fade straddles the bar line and
        // neighbouring chords blend. In the menu song that is 2.5 - 0.2 = 2.3 s.
        pad.seconds = bar - pad.release * 0.5f;
        for (const float tone : song.ChordOfBar(b).Triad()) AddAt(synth, pad, bar * static_cast<float>(b), tone);
    }
    EachHit(song, song.bass, [&](float at, int b) { AddAt(synth, song.bassVoice, at, song.ChordOfBar(b).root - 24.0f); });
    // Counts plucks across the whole loop and is not reset at a bar. The menu pattern has 8 hits a
    // bar, two full turns of 4, so each bar still begins on its root; another count would shift
    // the figure from bar to bar.
    int turn = 0;
    EachHit(song, song.pluck, [&](float at, int b) {
        const std::array<float, 3> triad = song.ChordOfBar(b).Triad();
        const int index = turn++ % 4;
        // The fourth pluck is the root an octave higher. With the octave added below, a C4 chord
        // plays C5, E5, G5, C6.
        const float tone = index == 3 ? triad[0] + 12.0f : triad[static_cast<size_t>(index)];
        AddAt(synth, song.pluckVoice, at, tone + 12.0f);
    });
}

void AddMelody(Synth& synth, const Song& song) {
    for (const Note& n : song.melody) {
        Voice v = song.melodyVoice;
        // The release comes out of the note's length so that its fade ends as the next note
        // begins: 4 steps in the menu song give 0.625 - 0.15 = 0.475 s. The release must stay
        // shorter than the shortest note, which is one step, about 0.121 s, in the match song.
        v.seconds = song.StepSeconds() * static_cast<float>(n.length) - v.release;
        AddAt(synth, v, song.StepSeconds() * static_cast<float>(n.step), n.pitch);
    }
}

engine::Sound Render(const Song& song) {
    Synth synth;
    AddDrums(synth, song);
    AddHarmony(synth, song);
    AddMelody(synth, song);
    return synth.FinishLoop(song.Seconds());
}

}  // namespace

// The pad and melody voices set no length, because AddHarmony and AddMelody work it out from the
// tempo.
engine::Sound MakeMenuMusic() {
    const Song song{
        .bpm = 96.0f,
        .chords = {{{C4}, {A3, true}, {F3}, {G3}}},
        .kick = "x.......x.......",
        .snare = "",
        .hat = "..x...x...x...x.",
        .bass = "x.....x.x.......",
        .bassVoice = {.wave = Wave::Triangle, .seconds = 0.25f, .attack = 0.005f, .decay = 0.3f, .sustain = 0.5f,
                      .release = 0.08f, .gain = 0.3f, .lowPassHz = 800.0f},
        .pluck = "x.x.x.x.x.x.x.x.",
        .pluckVoice = {.wave = Wave::Triangle, .seconds = 0.05f, .attack = 0.002f, .decay = 0.25f, .release = 0.1f,
                       .gain = 0.09f, .lowPassHz = 4000.0f},
        .padVoice = {.wave = Wave::Triangle, .attack = 0.3f, .decay = 0.5f, .sustain = 0.7f, .release = 0.4f,
                     .gain = 0.07f, .lowPassHz = 1500.0f},
        .melody = {{0, E5, 4},   {4, G5, 4},   {8, E5, 2},   {10, D5, 2},  {12, C5, 4},  {16, C5, 4},  {20, E5, 4},
                   {24, A5, 6},  {30, G5, 2},  {32, A5, 4},  {36, G5, 2},  {38, F5, 2},  {40, E5, 4},  {44, C5, 4},
                   {48, D5, 6},  {54, B4, 2},  {56, D5, 4},  {60, G5, 4},  {64, G5, 4},  {68, E5, 4},  {72, C6, 4},
                   {76, G5, 4},  {80, A5, 6},  {86, G5, 2},  {88, E5, 4},  {92, C5, 4},  {96, F5, 4},  {100, A5, 4},
                   {104, C6, 4}, {108, A5, 4}, {112, G5, 8}, {120, D5, 4}, {124, B4, 4}},
        .melodyVoice = {.wave = Wave::Triangle, .attack = 0.01f, .decay = 0.2f, .sustain = 0.5f, .release = 0.15f,
                        .gain = 0.14f, .lowPassHz = 3000.0f}};
    return Render(song);
}

// At 124 bpm the loop lasts about 15.5 s. The kick falls on all four beats and the snare on the
// second and fourth; the empty pluck pattern leaves its default voice unplayed.
engine::Sound MakeMatchMusic() {
    const Song song{
        .bpm = 124.0f,
        .chords = {{{C4}, {G3}, {A3, true}, {F3}}},
        .kick = "x...x...x...x...",
        .snare = "....x.......x...",
        .hat = "x.x.x.x.x.x.x.xx",
        .bass = "x.xx..x.x.xx..x.",
        .bassVoice = {.wave = Wave::Square, .seconds = 0.12f, .attack = 0.003f, .decay = 0.15f, .sustain = 0.3f,
                      .release = 0.04f, .gain = 0.16f, .lowPassHz = 600.0f},
        .pluck = "",
        .pluckVoice = {},
        .padVoice = {.wave = Wave::Triangle, .attack = 0.2f, .decay = 0.4f, .sustain = 0.6f, .release = 0.3f,
                     .gain = 0.05f, .lowPassHz = 1800.0f},
        .melody = {{0, C5, 2},    {2, E5, 2},    {4, G5, 3},    {7, E5, 1},    {8, G5, 2},    {10, A5, 2},
                   {12, G5, 4},   {16, G5, 3},   {19, D5, 1},   {20, G5, 2},   {22, A5, 2},   {24, B5, 4},
                   {28, A5, 2},   {30, G5, 2},   {32, A5, 2},   {34, C6, 2},   {36, A5, 2},   {38, E5, 2},
                   {40, A5, 4},   {44, G5, 2},   {46, E5, 2},   {48, F5, 2},   {50, A5, 2},   {52, C6, 4},
                   {56, A5, 2},   {58, G5, 2},   {60, F5, 2},   {62, E5, 2},   {64, C5, 2},   {66, E5, 2},
                   {68, G5, 3},   {71, E5, 1},   {72, G5, 2},   {74, A5, 2},   {76, G5, 4},   {80, G5, 3},
                   {83, D5, 1},   {84, G5, 2},   {86, A5, 2},   {88, B5, 4},   {92, D6, 2},   {94, B5, 2},
                   {96, C6, 2},   {98, E6, 2},   {100, C6, 2},  {102, A5, 2},  {104, C6, 4},  {108, B5, 2},
                   {110, A5, 2},  {112, F5, 2},  {114, A5, 2},  {116, C6, 4},  {120, D6, 4},  {124, E6, 4}},
        .melodyVoice = {.wave = Wave::Square, .attack = 0.005f, .decay = 0.12f, .sustain = 0.4f, .release = 0.05f,
                        .gain = 0.08f, .lowPassHz = 2500.0f}};
    return Render(song);
}

}  // namespace thumpyard::art
