/*
 * Checks the tutorial film in two layers: the timeline, which works out the poses for a frame
 * number, and the clip, which paints them. The timeline tests ask At for single frames and hold
 * the strike, the sprint, the sizes and the key caps against the tuning and the match's own Human
 * constants. The clip tests draw into a small headless target and read the pixels back, to judge
 * the picture, its repeatability and its heap use. Both layers take their tuning from Config,
 * which is loaded once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "art/Art.h"
#include "art/CreatureArt.h"
#include "app/SceneConfig.h"
#include "config/GameConfig.h"
#include "art/TutorialClip.h"
#include "art/TutorialTimeline.h"
#include "engine/backend/headless/HeadlessTarget.h"
#include "engine/render/Font.h"
#include "engine/render/Painter.h"
#include "engine/ui/VideoClip.h"
#include "game/Human.h"
#include "support/HeapCounter.h"

namespace thumpyard {
namespace {

using engine::PixelImage;
using engine::Rect;
using engine::Vector2;

const GameConfig& Config() {
    static const GameConfig config = [] {
        // The environment variable wins over the path compiled in, so the same binary can run
        // against another assets folder.
        const char* env = std::getenv("THUMPYARD_ASSETS");
        return LoadGameConfig(std::string(env ? env : THUMPYARD_SOURCE_ASSETS) + "/config");
    }();
    return config;
}

// ---------------------------------------------------------------------------------------------
// The story, frame by frame

float SecondsOf(long frame) { return static_cast<float>(frame) / TutorialTimeline::FRAME_RATE; }

// Frames whose fighter pose satisfies `test`.
template <class Test>
std::vector<long> FramesWhere(const TutorialTimeline& timeline, Test test) {
    // Frames are gathered in rising order, so callers can take front and back as the first and
    // last frame of a move.
    std::vector<long> frames;
    for (long f = 0; f < TutorialTimeline::FRAME_COUNT; ++f)
        if (test(timeline.At(f))) frames.push_back(f);
    return frames;
}

TEST(TutorialTimeline, StrikesBeforeTheCaptionTurnsAndSprintsFromFrameSixtyForTheSprintsTime) {
    TutorialTuning shipped = TutorialTuningFor(Config());
    TutorialTuning shortSprint = shipped;
    // A shorter sprint must change how many frames sprint but not where the sprint starts. The
    // bigger head and hammer below must change neither.
    shortSprint.sprintSeconds = 1.0f;
    TutorialTuning bigger = shipped;
    bigger.headSize = 1.4f;
    bigger.hammerSize = 1.8f;
    for (const TutorialTuning& tuning : {shipped, shortSprint, bigger}) {
        SCOPED_TRACE(testing::Message() << "sprint " << tuning.sprintSeconds << " s, head " << tuning.headSize);
        const TutorialTimeline timeline(tuning);
        const auto striking = FramesWhere(timeline, [](const auto& f) { return f.fighter.striking; });
        const auto sprinting = FramesWhere(timeline, [](const auto& f) { return f.fighter.sprinting; });
        ASSERT_FALSE(striking.empty());
        EXPECT_LT(striking.back(), TutorialTimeline::SPRINT_FRAME) << "the whole strike shows under the attack caption";
        // A run without gaps has last - first + 1 frames, so 20 to 34 would be 15. A second strike
        // would leave a gap and make the count smaller than that.
        EXPECT_EQ(striking.size(), static_cast<size_t>(striking.back() - striking.front() + 1)) << "one strike";
        // The two time scales multiply into one playing speed, and the clip's length divided by it
        // is the time the strike lasts.
        const float strikeSeconds = Human::ATTACK_CLIP_LENGTH / (Human::ATTACK_TIME_SCALE * Human::ATTACK_TIME_SCALE_BOOST);
        // Only whole frames can be counted, so the length may be off by up to one frame.
        EXPECT_NEAR(SecondsOf(static_cast<long>(striking.size())), strikeSeconds, 1.0f / TutorialTimeline::FRAME_RATE);

        ASSERT_FALSE(sprinting.empty());
        EXPECT_EQ(sprinting.front(), TutorialTimeline::SPRINT_FRAME);
        EXPECT_NEAR(SecondsOf(static_cast<long>(sprinting.size())), tuning.sprintSeconds, 1.0f / TutorialTimeline::FRAME_RATE);
        EXPECT_EQ(sprinting.size(), static_cast<size_t>(sprinting.back() - sprinting.front() + 1)) << "one sprint";
    }
}

TEST(TutorialTimeline, TheHammerLandsOnTheWorm) {
    const TutorialTimeline timeline(TutorialTuningFor(Config()));
    // The worm's trigger box, which the match's hit-box must overlap to strike it.
    const Vector2 trigger = timeline.WormPosition() + art::DIGLET_TRIGGER_OFFSET;
    const Vector2 half = art::DIGLET_TRIGGER_SIZE * 0.5f;
    // The strike point itself must lie within half the box's size of its centre on both axes,
    // which is stricter than an overlap of two boxes.
    EXPECT_LE(std::fabs(timeline.StrikePoint().x - trigger.x), half.x);
    EXPECT_LE(std::fabs(timeline.StrikePoint().y - trigger.y), half.y);

    // Rounding up gives the first frame at or after the blow. At 30 frames a second, a hit at 0.71
    // s falls at 21.3, so frame 22 shows it and frame 21 must not.
    const long hit = static_cast<long>(std::ceil(timeline.StrikeHitSeconds() * TutorialTimeline::FRAME_RATE));
    EXPECT_TRUE(timeline.At(hit).fighter.striking) << "the worm is struck during the strike";
    const struct {
        long frame;
        bool struck;
        int piecesShown;
    } cases[] = {
        {0, false, 0},
        {hit - 1, false, 0},
        {hit, true, TutorialTimeline::PIECE_COUNT},
        {hit + 5, true, TutorialTimeline::PIECE_COUNT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        const TutorialTimeline::Frame f = timeline.At(c.frame);
        EXPECT_EQ(f.worm.struck, c.struck);
        int shown = 0;
        for (const PiecePose& piece : f.pieces) shown += piece.shown ? 1 : 0;
        EXPECT_EQ(shown, c.piecesShown);
        // The label must be invisible before the hit and already visible on the hit frame itself.
        EXPECT_EQ(f.label.alpha > 0.0f, c.struck) << "the +1 rises from the strike";
    }
    // The pieces scatter from the worm.
    const TutorialTimeline::Frame later = timeline.At(hit + 10);
    for (const PiecePose& piece : later.pieces)
        if (piece.shown) {
            EXPECT_GT(Vector2::Distance(piece.position, timeline.WormPosition()), 1.0f);
        }
}

TEST(TutorialTimeline, TheFighterMovesAsInTheMatch) {
    const TutorialTuning tuning = TutorialTuningFor(Config());
    const TutorialTimeline timeline(tuning);
    const float frame = 1.0f / TutorialTimeline::FRAME_RATE;
    const float sprintFrames = tuning.sprintSeconds * TutorialTimeline::FRAME_RATE;
    const long strike = TutorialTimeline::STRIKE_FRAME, sprint = TutorialTimeline::SPRINT_FRAME;
    // Each row samples a few frames into its phase, so that speed and sizes have settled: 24
    // frames past the sprint's start is 0.8 s at 30 frames a second. The strike must be over six
    // frames before the sprint for the third row to hold.
    const struct {
        const char* phase;
        long from;  // frame
        float speed;
        float head, hammer;
    } cases[] = {
        {"running", 2, tuning.runSpeed, tuning.headSize, tuning.hammerSize},
        {"striking", strike + 2, 0.0f, tuning.headSize, tuning.hammerSize},
        {"running again", sprint - 6, tuning.runSpeed, tuning.headSize, tuning.hammerSize},
        {"sprinting, grown", sprint + 24, tuning.runSpeed * Human::SPRINT_SPEED_FACTOR,
         tuning.headSize * tuning.sprintHeadFactor, tuning.hammerSize * tuning.sprintHammerFactor},
        {"after the sprint, shrunk", sprint + static_cast<long>(sprintFrames) + 24, tuning.runSpeed, tuning.headSize,
         tuning.hammerSize},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        // The last row moves with the configured sprint time, so a longer sprint could push it, or
        // the frame after it, past the end of the loop.
        ASSERT_LT(c.from + 1, TutorialTimeline::FRAME_COUNT);
        // Speed is read from the distance between two neighbouring frames: at a speed of 6 the
        // fighter should move 0.2 in a thirtieth of a second.
        const FighterPose a = timeline.At(c.from).fighter, b = timeline.At(c.from + 1).fighter;
        // The path weaves, so a frame's chord is a hair shorter than its arc.
        EXPECT_NEAR(Vector2::Distance(a.position, b.position), c.speed * frame, 0.01f * c.speed * frame + 1e-4f);
        EXPECT_NEAR(a.headSize, c.head, 1e-3f);
        EXPECT_NEAR(a.hammerSize, c.hammer, 1e-3f);
    }
    // The sprint's growth bounces: it overshoots nothing and arrives within the tween's time.
    const long grownBy = sprint + static_cast<long>(std::ceil(Human::SPRINT_SIZE_TWEEN_SECONDS * TutorialTimeline::FRAME_RATE));
    for (long f = sprint; f < grownBy; ++f) {
        const float head = timeline.At(f).fighter.headSize;
        EXPECT_GE(head, tuning.headSize - 1e-4f);
        EXPECT_LE(head, tuning.headSize * tuning.sprintHeadFactor + 1e-4f);
    }
    EXPECT_NEAR(timeline.At(grownBy).fighter.headSize, tuning.headSize * tuning.sprintHeadFactor, 1e-4f);
}

TEST(TutorialTimeline, KeyCapsLightWithTheirMoves) {
    const TutorialTimeline timeline(TutorialTuningFor(Config()));
    for (long f = 0; f < TutorialTimeline::FRAME_COUNT; ++f) {
        SCOPED_TRACE(f);
        const TutorialTimeline::Frame frame = timeline.At(f);
        // Only the striking frames are held to a fully lit cap; the frames around them may fade in
        // or out.
        if (frame.fighter.striking) {
            EXPECT_EQ(frame.strikeKey, 1.0f);
        }
        // The sprint cap may start to light during the last three frames before the sprint, and
        // must be fully dark until then.
        if (f < TutorialTimeline::SPRINT_FRAME - 3) {
            EXPECT_EQ(frame.sprintKey, 0.0f);
        }
        // Any fade of the strike cap must have run out by the time the sprint starts, as the
        // comparison with 0 is exact.
        if (f >= TutorialTimeline::SPRINT_FRAME) {
            EXPECT_EQ(frame.strikeKey, 0.0f);
        }
    }
    EXPECT_EQ(timeline.At(TutorialTimeline::SPRINT_FRAME).sprintKey, 1.0f);
    EXPECT_EQ(timeline.At(0).fade, 0.0f) << "the loop starts bright";
    EXPECT_GT(timeline.At(TutorialTimeline::FRAME_COUNT - 1).fade, 0.0f) << "and darkens at its end";
}

// ---------------------------------------------------------------------------------------------
// The clip, drawn

constexpr int W = 256, H = 144;
// The clip's rect on the 1920x1080 canvas: pixels 32..224 across and 18..126 down.
constexpr Rect CLIP_RECT{240.0f, 135.0f, 1440.0f, 810.0f};

// Each test gets its own target, font and clip, so nothing a clip keeps from earlier frames passes
// from one test to the next.
class TutorialClipTest : public testing::Test {
protected:
    void SetUp() override {
        target = engine::HeadlessTarget::Create(W, H);
        ASSERT_TRUE(target);
        font = engine::Font::Load();
        ASSERT_TRUE(font);
        clip = MakeTutorialClip(font, Config(), TutorialTuningFor(Config()));
    }
    void Draw(long frame) {
        engine::Painter& painter = target->GetPainter();
        // Clearing to black removes the previous picture and makes any paint outside the clip's
        // rect stand out.
        painter.Clear(engine::Color::Black());
        // The scale is 144 / 1080, about 0.133, and 1920 times that is 256, so the whole canvas
        // fits the target exactly.
        painter.SetCanvasSpace(static_cast<float>(H) / 1080.0f);
        clip->DrawFrame(painter, CLIP_RECT, engine::Affine2{}, frame);
    }
    PixelImage Picture(long frame) {
        Draw(frame);
        PixelImage pixels;
        // This is an EXPECT because an ASSERT returns without a value and would not compile in a
        // function that returns a picture.
        EXPECT_TRUE(target->ReadPixels(pixels));
        return pixels;
    }

    std::unique_ptr<engine::HeadlessTarget> target;
    std::shared_ptr<engine::Font> font;
    std::shared_ptr<engine::VideoClip> clip;
};

// The three channels are summed, which leaves a little room for blending: 3, 4, 4 still counts as
// black.
bool Black(engine::Rgba8 p) { return p.r + p.g + p.b < 12; }

// Pixels inside the clip's rect whose colour changed by more than a faint blend.
int Changed(const PixelImage& a, const PixelImage& b) {
    // The scanned area is the clip's rect drawn in by two pixels on each side, 188 by 104 or 19552
    // pixels, which keeps blended edges out of the count.
    int changed = 0;
    for (int y = 20; y < 124; ++y)
        for (int x = 34; x < 222; ++x) {
            const engine::Rgba8 p = a.At(x, y), q = b.At(x, y);
            // The differences of the three channels are added, so a shift of 10 in each makes 30
            // and is not yet counted.
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30) ++changed;
        }
    return changed;
}

TEST_F(TutorialClipTest, IsFiveToSixSecondsAtThirtyFramesASecond) {
    EXPECT_EQ(clip->FrameRate(), 30.0f);
    // At 30 frames a second the limits allow 150 to 180 frames.
    const float seconds = static_cast<float>(clip->FrameCount()) / clip->FrameRate();
    EXPECT_GE(seconds, 5.0f);
    EXPECT_LE(seconds, 6.0f);
}

TEST_F(TutorialClipTest, FramesAreFilledPicturesThatChangeAndStayInsideTheRect) {
    const PixelImage start = Picture(0), sprint = Picture(90);
    for (const PixelImage* picture : {&start, &sprint}) {
        int lawn = 0;
        for (int y = 20; y < 124; ++y)
            for (int x = 34; x < 222; ++x) lawn += Black(picture->At(x, y)) ? 0 : 1;
        // Nine tenths of the area is 17596 pixels, so some dark outlines or details are allowed,
        // but not an unpainted region.
        EXPECT_GT(lawn, 188 * 104 * 9 / 10) << "the rect is filled";
        // There is one point in each margin, and the last lies just off the top left corner, three
        // pixels out both ways.
        const struct {
            int x, y;
        } outside[] = {{4, 72}, {252, 72}, {128, 4}, {128, 140}, {29, 15}};
        for (const auto& p : outside) EXPECT_TRUE(Black(picture->At(p.x, p.y))) << "outside at " << p.x << "," << p.y;
    }
    // A twentieth of the area, 977 pixels, has to change, which is more than a faint flicker would
    // give.
    EXPECT_GT(Changed(start, sprint), 188 * 104 / 20) << "frame 90 is not frame 0";
}

TEST_F(TutorialClipTest, AFrameLooksTheSameHoweverItIsReached) {
    const PixelImage first = Picture(10);
    std::vector<std::vector<long>> routes;
    // This route plays on from frame 11 to the end and then from 0 to 9, so frame 10 is reached
    // the way a looping playback reaches it.
    std::vector<long> roundTheLoop;
    for (long f = 11; f < clip->FrameCount(); ++f) roundTheLoop.push_back(f);
    for (long f = 0; f < 10; ++f) roundTheLoop.push_back(f);
    routes.push_back(roundTheLoop);
    routes.push_back({clip->FrameCount() - 1});  // sought back from the end
    routes.push_back({90, 9});                  // from the sprint to the frame before
    for (const auto& route : routes) {
        for (const long f : route) Draw(f);
        const PixelImage again = Picture(10);
        ASSERT_EQ(again.rgba.size(), first.rgba.size());
        // The bytes must match exactly. Whatever the clip keeps between frames, a picture may
        // depend on the frame number alone and not on the frames drawn before it.
        EXPECT_TRUE(again.rgba == first.rgba)
            << "after a route of " << route.size() << " frames, " << Changed(first, again) << " pixels differ";
    }
}

TEST_F(TutorialClipTest, AWarmLoopDoesNotAllocate) {
    // This uncounted pass lets caches and buffers grow to the size they need before counting
    // starts.
    for (long f = 0; f < clip->FrameCount(); ++f) Draw(f);
    // The counted pass also covers the jump from the last frame back to 0. The result is checked
    // outside the lambda, so the test framework's own allocations are not counted.
    const long allocations = CountAllocations([&] {
        for (long f = 0; f < clip->FrameCount(); ++f) {
            Draw(f);
            Draw(f);  // the same frame again: not posed twice
        }
    });
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace thumpyard
