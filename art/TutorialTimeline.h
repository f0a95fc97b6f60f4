#pragma once
// What the tutorial clip shows at each of its frames, worked out from the frame number alone,
// so that frame N looks the same however the player got there (played, looped or sought).
//
// The story, at 30 frames a second: one fighter runs across a patch of the lawn towards a
// worm that pops out of the ground, stops and strikes it with its hammer (the worm bursts
// into score pieces, a "+1" rises), runs on and picks the pieces up, and from frame 60 (where
// the tutorial screen's caption turns to the sprint hint) sprints: it grows with the bounce
// of the match's sprint, runs faster, and shrinks back once the sprint is over. The strike,
// the sprint and the sizes follow the match's own rules and tuning.
//
// World units and seconds throughout; angles in degrees, counter-clockwise.

#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace thumpyard {

// The match's values and rules the clip plays by, handed in by whoever knows the match (the
// clip itself knows only how to draw it).
struct TutorialTuning {
    // ---- The config's tuning ----
    float runSpeed = 0.0f;  // a fighter's speed with the smallest hammer, units per second
    float headSize = 1.0f;  // sizes at the start of a match
    float hammerSize = 1.0f;
    float sprintHeadFactor = 1.0f;
    float sprintHammerFactor = 1.0f;
    float sprintSeconds = 0.0f;

    // ---- The fighter's rules ----
    float strikeTimeScale = 1.0f;      // the strike clip plays this many times faster than authored
    float strikeClipSeconds = 0.0f;    // authored length of the strike clip
    float hitBoxOnClipSeconds = 0.0f;  // clip time at which the hit-box goes live
    float sprintSpeedFactor = 1.0f;
    float sprintSizeTweenSeconds = 0.0f;  // each of the sprint's two bounce-out size tweens
    float sprintBodyTimeScale = 1.0f;     // the body's animations run this much faster in a sprint
    float sprintAttackLock = 0.0f;        // seconds into a sprint before a strike is allowed

    // ---- A struck creature's burst of pieces ----
    int burstSpreadDegrees = 0;  // the fan the pieces fly out in
    float piecePushForce = 0.0f;  // newtons for one physics step, times a drawn factor
    float minPushFactor = 1.0f, maxPushFactor = 1.0f;
    float pieceMass = 1.0f;  // kg
    float pieceDrag = 1.0f;  // linear drag, per second
};

// How the match sets a fighter's hammer node for its head and hammer sizes: the node lies
// in the body, which is scaled by the head size, so it takes the ratio of the two, and it
// slides back a little as the hammer grows.
struct HammerNode {
    engine::Vector2 offset;  // from the node's resting place, body units
    float scale = 1.0f;

    static HammerNode For(float headSize, float hammerSize);
};

// An animation of the fighter's skeleton and how far into it the frame is.
struct TrackPose {
    const char* clip = "";
    float time = 0.0f;  // seconds of the animation's own time, every loop included
    bool loop = false;
};

struct FighterPose {
    engine::Vector2 position;
    float facing = 0.0f;  // the body's rotation: its front (-y) points along the heading
    float headSize = 1.0f;
    float hammerSize = 1.0f;
    TrackPose body;    // track 0
    TrackPose hammer;  // track 1
    bool striking = false;
    bool sprinting = false;
};

struct WormPose {
    float rise = 0.0f;       // 0 in its hole, 1 up; overshoots a little as it pops out
    float sway = 0.0f;       // degrees
    float dirtAlpha = 0.0f;  // the clods it throws up as it pops out
    bool struck = false;
    float sinceStrike = 0.0f;  // seconds since the hammer landed, while struck
};

struct PiecePose {
    engine::Vector2 position;
    float scale = 1.0f;
    bool shown = false;
};

struct LabelPose {
    engine::Vector2 position;
    float alpha = 0.0f;
};

class TutorialTimeline {
public:
    static constexpr float FRAME_RATE = 30.0f;
    static constexpr long FRAME_COUNT = 165;  // 5.5 s
    // The frame the sprint starts on: the tutorial screen switches to the sprint caption here.
    static constexpr long SPRINT_FRAME = 60;
    static constexpr long STRIKE_FRAME = 24;
    // Pieces of the struck worm: a worm bursts into 4 or 5 in the match.
    static constexpr int PIECE_COUNT = 5;

    struct Frame {
        FighterPose fighter;
        engine::Vector2 camera;
        WormPose worm;
        std::array<PiecePose, PIECE_COUNT> pieces{};
        LabelPose label;         // the "+1" of the strike
        float strikeKey = 0.0f;  // 0..1: how lit the attack key's cap is
        float sprintKey = 0.0f;  // 0..1: the sprint key's
        float fade = 0.0f;       // 0..1: how dark the picture grows at the end of the loop
    };

    explicit TutorialTimeline(const TutorialTuning& tuning);

    // Frames outside 0..FRAME_COUNT-1 are clamped.
    Frame At(long frame) const;

    engine::Vector2 WormPosition() const { return worm_; }
    // Where the hammer's hit-box lands when the strike hits, in the world.
    engine::Vector2 StrikePoint() const { return strikePoint_; }
    float StrikeHitSeconds() const { return hitTime_; }
    // Every place the camera looks at over the loop and the fighter runs through.
    engine::Vector2 PathMin() const { return pathMin_; }
    engine::Vector2 PathMax() const { return pathMax_; }
    // Colour draws of the pieces: indices into the fighter palette, taken modulo its length.
    int PieceColor(int piece) const { return pieceColors_[static_cast<size_t>(piece)]; }

private:
    struct PathPoint {
        engine::Vector2 position;
        float heading = 0.0f;
    };
    struct Flight {
        engine::Vector2 velocity;         // at launch, world units per second
        long collectFrame = FRAME_COUNT;  // when the fighter picks it up; FRAME_COUNT: never
    };

    static float Seconds(long frame) { return static_cast<float>(frame) / FRAME_RATE; }
    // World units run since frame 0.
    float Distance(float t) const;
    float HeadingAt(float distance) const;
    // A size through the sprint's two bounce-out tweens.
    float SprintSize(float t, float base, float factor) const;
    TrackPose BodyTrack(float t) const;
    TrackPose HammerTrack(float t) const;
    // Time into the run cycle since the strike, which the sprint speeds up.
    float RunClipTime(float t) const;
    FighterPose FighterAt(long frame) const;
    WormPose WormAt(float t) const;
    LabelPose LabelAt(float t) const;

    void BuildPath();
    void PlaceWorm();
    void LaunchPieces();
    void BuildCameraPath();
    void MeasureBounds();
    engine::Vector2 PieceFlight(int piece, float sinceStrike) const;
    PiecePose PieceAt(int piece, long frame) const;

    TutorialTuning tuning_;
    float strikeStart_ = 0.0f, strikeEnd_ = 0.0f, hitTime_ = 0.0f;
    float sprintStart_ = 0.0f, sprintEnd_ = 0.0f;
    float weaveFrom_ = 0.0f;               // distance where the fighter starts to weave
    std::vector<PathPoint> path_;          // the fighter, one per frame
    std::vector<engine::Vector2> camera_;  // one per frame
    engine::Vector2 worm_, strikePoint_;
    std::array<Flight, PIECE_COUNT> flights_{};
    std::array<int, PIECE_COUNT> pieceColors_{};
    engine::Vector2 pathMin_, pathMax_;
};

}  // namespace thumpyard
