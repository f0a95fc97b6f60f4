#include "art/TutorialTimeline.h"

#include <algorithm>
#include <cmath>

#include "art/Art.h"
#include "art/CreatureArt.h"
#include "engine/core/Random.h"
#include "engine/tween/Ease.h"

namespace thumpyard {

using engine::Clamp01;
using engine::Vector2;

namespace {

// ---- The story's beats, seconds ----
constexpr float STRIKE_START = static_cast<float>(TutorialTimeline::STRIKE_FRAME) / TutorialTimeline::FRAME_RATE;
constexpr float SPRINT_START = static_cast<float>(TutorialTimeline::SPRINT_FRAME) / TutorialTimeline::FRAME_RATE;
constexpr float CLIP_END = static_cast<float>(TutorialTimeline::FRAME_COUNT) / TutorialTimeline::FRAME_RATE;

// ---- The fighter's way across the lawn ----
constexpr float FIRST_HEADING = -8.0f;   // towards the worm, a little downhill on screen
constexpr float WEAVE_DEGREES = 28.0f;   // after the strike it weaves this far to either side
constexpr float WEAVE_LENGTH = 24.0f;    // world units of one weave
constexpr float WEAVE_AFTER_WORM = 1.0f;  // it runs on straight this far past the strike
constexpr float PATH_STEP = 0.05f;       // world units per step when tracing the path

// ---- The camera ----
constexpr long CAMERA_SMOOTHING_FRAMES = 16;  // it follows the mean of the last half second
constexpr float CAMERA_LOOK_AHEAD = 3.0f;     // and looks this far ahead of the fighter

// ---- The worm ----
constexpr float WORM_RISE_START = 0.1f;
constexpr float WORM_RISE_SECONDS = 0.3f;
constexpr float WORM_SWAY_DEGREES = 5.0f;
constexpr float WORM_SWAY_PERIOD = 0.8f;
constexpr float DIRT_SECONDS = 0.6f;

// ---- Its pieces, flying as a struck worm's do in the match: one physics step of the
// burst's force on a 1 kg piece, slowed by a linear drag of 4 per second ----
constexpr float PHYSICS_STEP = 1.0f / 60.0f;
// A piece is picked up once the fighter's body reaches it, and flies into it.
constexpr long PICKUP_EARLIEST_FRAMES = 8;
constexpr float PICKUP_REACH = 0.3f;  // beyond the body's radius
constexpr float PICKUP_SECONDS = 0.15f;
// Draws of the pieces' push factors and colours; the same every run.
constexpr uint64_t PIECE_SEED = 0x7E57C11F;

// ---- The "+1" ----
constexpr float LABEL_SECONDS = 1.0f;
constexpr float LABEL_START_HEIGHT = 1.2f;
constexpr float LABEL_RISE = 1.6f;
constexpr float LABEL_FADE_FROM = 0.4f;  // share of its time before it fades

// ---- Key hints ----
constexpr float KEY_LEAD = 0.1f;         // a key lights up just before its move
constexpr float KEY_FADE_SECONDS = 0.25f;
constexpr float SPRINT_KEY_SECONDS = 0.5f;

// ---- The end of the loop darkens before it starts again ----
constexpr float FADE_SECONDS = 0.3f;
constexpr float FADE_DARKNESS = 0.65f;

// How far `t` is from `from` to `to`, 0..1.
float Progress(float from, float to, float t) { return Clamp01((t - from) / (to - from)); }

float KeyLight(float t, float from, float to) {
    if (t < from - KEY_LEAD) return 0.0f;
    if (t <= to) return 1.0f;
    return 1.0f - Progress(to, to + KEY_FADE_SECONDS, t);
}

Vector2 Heading(float degrees) { return Vector2{1.0f, 0.0f}.Rotated(degrees); }

// The body's rotation for a heading: the fighter's front, -y in body space, along it.
float FacingFor(float headingDegrees) { return headingDegrees + 90.0f; }

}  // namespace

HammerNode HammerNode::For(float headSize, float hammerSize) {
    return {{(hammerSize - 1.0f) * -0.2f, 0.0f}, headSize != 0.0f ? hammerSize / headSize : 1.0f};
}

TutorialTimeline::TutorialTimeline(const TutorialTuning& tuning) : tuning_(tuning) {
    strikeStart_ = STRIKE_START;
    strikeEnd_ = strikeStart_ + tuning_.strikeClipSeconds / tuning_.strikeTimeScale;
    hitTime_ = strikeStart_ + tuning_.hitBoxOnClipSeconds / tuning_.strikeTimeScale;
    sprintStart_ = SPRINT_START;
    sprintEnd_ = sprintStart_ + std::max(tuning_.sprintSeconds, 0.0f);
    weaveFrom_ = Distance(strikeEnd_) + WEAVE_AFTER_WORM;
    BuildPath();
    PlaceWorm();
    LaunchPieces();
    BuildCameraPath();
    MeasureBounds();
}

// ---------------------------------------------------------------------------------------------
// The fighter

float TutorialTimeline::Distance(float t) const {
    // Running, standing still for the strike, running, sprinting, running.
    const float run = tuning_.runSpeed;
    const struct {
        float from, to, speed;
    } spans[] = {{0.0f, strikeStart_, run},
                 {strikeEnd_, sprintStart_, run},
                 {sprintStart_, sprintEnd_, run * tuning_.sprintSpeedFactor},
                 {sprintEnd_, CLIP_END, run}};
    float distance = 0.0f;
    for (const auto& span : spans) distance += span.speed * std::clamp(t - span.from, 0.0f, span.to - span.from);
    return distance;
}

float TutorialTimeline::HeadingAt(float distance) const {
    if (distance <= weaveFrom_) return FIRST_HEADING;
    return FIRST_HEADING + WEAVE_DEGREES * std::sin(2.0f * engine::PI * (distance - weaveFrom_) / WEAVE_LENGTH);
}

void TutorialTimeline::BuildPath() {
    path_.reserve(static_cast<size_t>(FRAME_COUNT));
    Vector2 position{};
    float travelled = 0.0f;
    for (long frame = 0; frame < FRAME_COUNT; ++frame) {
        const float target = Distance(Seconds(frame));
        while (travelled < target) {
            const float step = std::min(PATH_STEP, target - travelled);
            position += Heading(HeadingAt(travelled + step * 0.5f)) * step;
            travelled += step;
        }
        path_.push_back({position, HeadingAt(travelled)});
    }
}

float TutorialTimeline::SprintSize(float t, float base, float factor) const {
    const float tween = tuning_.sprintSizeTweenSeconds;
    auto eased = [tween](float from, float to, float since) {
        return from + (to - from) * engine::ApplyEase(engine::Ease::OutBounce, since / tween);
    };
    if (t < sprintStart_) return base;
    // Both tweens start from the size of their moment, as the match's do.
    const float grown = eased(base, base * factor, sprintEnd_ - sprintStart_);
    if (t < sprintEnd_) return eased(base, base * factor, t - sprintStart_);
    return eased(grown, grown / factor, t - sprintEnd_);
}

float TutorialTimeline::RunClipTime(float t) const {
    const float sprinted = std::clamp(t, sprintStart_, sprintEnd_) - sprintStart_;
    return (t - strikeEnd_) + (tuning_.sprintBodyTimeScale - 1.0f) * sprinted;
}

TrackPose TutorialTimeline::BodyTrack(float t) const {
    if (t < strikeStart_) return {"body_run", t, true};
    if (t < strikeEnd_) return {"body_attack", (t - strikeStart_) * tuning_.strikeTimeScale, false};
    return {"body_run", RunClipTime(t), true};
}

TrackPose TutorialTimeline::HammerTrack(float t) const {
    if (t < strikeStart_) return {"hammer_idle", t, false};
    if (t < strikeEnd_) return {"hammer_attack", (t - strikeStart_) * tuning_.strikeTimeScale, false};
    if (t < sprintStart_) return {"hammer_idle", t - strikeEnd_, false};
    // The sprint's opening flourish is cut short once the fighter may strike again.
    const float skillIdleFrom = sprintStart_ + tuning_.sprintAttackLock;
    if (t < std::min(skillIdleFrom, sprintEnd_))
        return {"hammer_skill_start", (t - sprintStart_) * tuning_.sprintBodyTimeScale, false};
    if (t < sprintEnd_) return {"hammer_idle_with_skill", (t - skillIdleFrom) * tuning_.sprintBodyTimeScale, true};
    return {"hammer_idle", t - sprintEnd_, false};
}

FighterPose TutorialTimeline::FighterAt(long frame) const {
    const float t = Seconds(frame);
    const PathPoint& p = path_[static_cast<size_t>(frame)];
    FighterPose pose;
    pose.position = p.position;
    pose.facing = FacingFor(p.heading);
    pose.headSize = SprintSize(t, tuning_.headSize, tuning_.sprintHeadFactor);
    pose.hammerSize = SprintSize(t, tuning_.hammerSize, tuning_.sprintHammerFactor);
    pose.body = BodyTrack(t);
    pose.hammer = HammerTrack(t);
    pose.striking = t >= strikeStart_ && t < strikeEnd_;
    pose.sprinting = t >= sprintStart_ && t < sprintEnd_;
    return pose;
}

// ---------------------------------------------------------------------------------------------
// The worm and its pieces

void TutorialTimeline::PlaceWorm() {
    const PathPoint& at = path_[static_cast<size_t>(STRIKE_FRAME)];
    const HammerNode node = HammerNode::For(tuning_.headSize, tuning_.hammerSize);
    const Vector2 reach = (node.offset + art::HIT_BOX_CENTER * node.scale) * tuning_.headSize;
    strikePoint_ = at.position + reach.Rotated(FacingFor(at.heading));
    // The worm stands where its trigger, a little above its foot, takes the blow.
    worm_ = strikePoint_ - art::DIGLET_TRIGGER_OFFSET;
}

void TutorialTimeline::LaunchPieces() {
    engine::Random random(PIECE_SEED);
    // The burst fans out around the line from the striker to the worm, alternating sides.
    const Vector2 direction = (worm_ - path_[static_cast<size_t>(STRIKE_FRAME)].position).Normalized();
    const int step = tuning_.burstSpreadDegrees / (PIECE_COUNT + 1);
    for (int i = 0; i < PIECE_COUNT; ++i) {
        const float degrees = static_cast<float>(i * step) * (i % 2 == 0 ? 1.0f : -1.0f);
        const float push = tuning_.piecePushForce * random.Range(tuning_.minPushFactor, tuning_.maxPushFactor);
        Flight& flight = flights_[static_cast<size_t>(i)];
        flight.velocity = direction.Rotated(degrees) * (push * PHYSICS_STEP / tuning_.pieceMass);
        pieceColors_[static_cast<size_t>(i)] = random.Range(0, 1 << 16);
    }
    const long hitFrame = static_cast<long>(std::ceil(hitTime_ * FRAME_RATE));
    for (int i = 0; i < PIECE_COUNT; ++i) {
        Flight& flight = flights_[static_cast<size_t>(i)];
        for (long frame = hitFrame + PICKUP_EARLIEST_FRAMES; frame < FRAME_COUNT; ++frame) {
            const float reach = art::BODY_RADIUS * SprintSize(Seconds(frame), tuning_.headSize, tuning_.sprintHeadFactor);
            const Vector2 fighter = path_[static_cast<size_t>(frame)].position;
            if (Vector2::Distance(fighter, PieceFlight(i, Seconds(frame) - hitTime_)) < reach + PICKUP_REACH) {
                flight.collectFrame = frame;
                break;
            }
        }
    }
}

Vector2 TutorialTimeline::PieceFlight(int piece, float sinceStrike) const {
    const Vector2 v = flights_[static_cast<size_t>(piece)].velocity;
    return worm_ + v * ((1.0f - std::exp(-tuning_.pieceDrag * sinceStrike)) / tuning_.pieceDrag);
}

PiecePose TutorialTimeline::PieceAt(int piece, long frame) const {
    const float t = Seconds(frame);
    if (t < hitTime_) return {};
    const long collect = flights_[static_cast<size_t>(piece)].collectFrame;
    if (frame < collect) return {PieceFlight(piece, t - hitTime_), 1.0f, true};
    const float pickup = Seconds(frame - collect) / PICKUP_SECONDS;
    if (pickup >= 1.0f) return {};
    const Vector2 from = PieceFlight(piece, Seconds(collect) - hitTime_);
    return {Vector2::Lerp(from, path_[static_cast<size_t>(frame)].position, pickup), 1.0f - pickup, true};
}

WormPose TutorialTimeline::WormAt(float t) const {
    WormPose pose;
    const float sinceRise = t - WORM_RISE_START;
    pose.rise = sinceRise < 0.0f ? 0.0f : engine::ApplyEase(engine::Ease::OutBack, sinceRise / WORM_RISE_SECONDS);
    pose.sway = sinceRise < 0.0f ? 0.0f : WORM_SWAY_DEGREES * std::sin(2.0f * engine::PI * sinceRise / WORM_SWAY_PERIOD);
    pose.dirtAlpha = sinceRise < 0.0f ? 0.0f : 1.0f - Clamp01(sinceRise / DIRT_SECONDS);
    pose.struck = t >= hitTime_;
    pose.sinceStrike = pose.struck ? t - hitTime_ : 0.0f;
    return pose;
}

LabelPose TutorialTimeline::LabelAt(float t) const {
    const float u = (t - hitTime_) / LABEL_SECONDS;
    if (u < 0.0f || u >= 1.0f) return {};
    return {worm_ + Vector2{0.0f, LABEL_START_HEIGHT + LABEL_RISE * u},
            1.0f - Clamp01((u - LABEL_FADE_FROM) / (1.0f - LABEL_FADE_FROM))};
}

// ---------------------------------------------------------------------------------------------
// The camera and the whole frame

void TutorialTimeline::BuildCameraPath() {
    camera_.reserve(static_cast<size_t>(FRAME_COUNT));
    for (long frame = 0; frame < FRAME_COUNT; ++frame) {
        const long first = std::max(0L, frame - CAMERA_SMOOTHING_FRAMES + 1);
        Vector2 sum{};
        for (long f = first; f <= frame; ++f) sum += path_[static_cast<size_t>(f)].position;
        const PathPoint& now = path_[static_cast<size_t>(frame)];
        camera_.push_back(sum / static_cast<float>(frame - first + 1) + Heading(now.heading) * CAMERA_LOOK_AHEAD);
    }
}

void TutorialTimeline::MeasureBounds() {
    pathMin_ = pathMax_ = path_.front().position;
    auto include = [this](Vector2 p) {
        pathMin_ = {std::min(pathMin_.x, p.x), std::min(pathMin_.y, p.y)};
        pathMax_ = {std::max(pathMax_.x, p.x), std::max(pathMax_.y, p.y)};
    };
    for (const PathPoint& p : path_) include(p.position);
    for (const Vector2 c : camera_) include(c);
}

TutorialTimeline::Frame TutorialTimeline::At(long frame) const {
    frame = std::clamp(frame, 0L, FRAME_COUNT - 1);
    const float t = Seconds(frame);
    Frame f;
    f.fighter = FighterAt(frame);
    f.camera = camera_[static_cast<size_t>(frame)];
    f.worm = WormAt(t);
    for (int i = 0; i < PIECE_COUNT; ++i) f.pieces[static_cast<size_t>(i)] = PieceAt(i, frame);
    f.label = LabelAt(t);
    f.strikeKey = KeyLight(t, strikeStart_, strikeEnd_);
    f.sprintKey = KeyLight(t, sprintStart_, sprintStart_ + SPRINT_KEY_SECONDS);
    f.fade = FADE_DARKNESS * Progress(CLIP_END - FADE_SECONDS, CLIP_END, t + 1.0f / FRAME_RATE);
    return f;
}

}  // namespace thumpyard
