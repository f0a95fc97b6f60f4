/*
 * Steps a scene by fixed frame times and checks which video frame a player is on, then renders to
 * see what it draws. Playback time becomes a frame number through the clip's rate; at the end the
 * player either wraps or stops on the last frame. A recording clip stands in for real video and
 * notes each frame it is asked to draw. Stepping alone draws nothing, so a render is needed before
 * those notes mean anything.
 */
#include <memory>
#include <vector>

#include "UIFixture.h"
#include "engine/render/Painter.h"
#include "engine/ui/VideoPlayer.h"

using namespace engine;

namespace {

// At the usual 30 frames per second one such step is half a video frame, so two steps advance the
// player by one.
constexpr float FRAME = 1.0f / 60.0f;

// A clip that remembers which frames it was asked to draw, and paints a red square far
// larger than the player's rect so that clipping shows.
class RecordingClip : public VideoClip {
public:
    RecordingClip(long frames, float rate = 30.0f) : frames_(frames), rate_(rate) {}

    long FrameCount() const override { return frames_; }
    float FrameRate() const override { return rate_; }
    // The square is centred on the player's rect but reaches far past the canvas. The clip does no
    // clipping itself, so whatever keeps the red inside the rect is the player's work.
    void DrawFrame(Painter& painter, const Rect& rect, const Affine2& layoutToCanvas, long frame) override {
        drawn.push_back(frame);
        const Vector2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
        painter.DrawShape(Shape::RoundedRect(centre, {10000.0f, 10000.0f}, 0.0f, {1, 0, 0, 1}), layoutToCanvas,
                          Color::White());
    }

    std::vector<long> drawn;

private:
    long frames_;
    float rate_;
};

class VideoPlayerTest : public UIFixture {
protected:
    // Each call replaces the clip member. A test with several players has to keep its own pointer
    // to an earlier clip.
    VideoPlayer& AddPlayer(long frames, float rate = 30.0f) {
        auto& p = AddRect(root, {400, 400}).GetObject().AddComponent<VideoPlayer>();
        clip = std::make_shared<RecordingClip>(frames, rate);
        p.clip = clip;
        return p;
    }
    void Frames(int count, float seconds = FRAME) {
        for (int i = 0; i < count; ++i) {
            scene.Step(seconds);
            scene.EndFrame();
        }
    }

    std::shared_ptr<RecordingClip> clip;
};

}  // namespace

// The frame is steps * rate / 60 rounded down, then limited or wrapped: 400 steps at 30 make 200,
// and 200 - 2 * 90 = 20. Steps 2, 120 and 180 fall right on a frame boundary, so the summed step
// times must not come out just short of it.
TEST_F(VideoPlayerTest, FramesCountAtTheClipsRateFromUnscaledTime) {
    const struct {
        long clipFrames;
        float rate;
        bool looping;
        int steps;  // frames of 1/60 s
        long frame;
        bool playing;
    } cases[] = {
        {90, 30.0f, false, 0, 0, true},
        {90, 30.0f, false, 1, 0, true},     // half a video frame
        {90, 30.0f, false, 2, 1, true},
        {90, 30.0f, false, 119, 59, true},
        {90, 30.0f, false, 120, 60, true},
        {90, 30.0f, false, 179, 89, true},
        {90, 30.0f, false, 180, 89, false},  // the end: stops on the last frame
        {90, 30.0f, false, 500, 89, false},
        {90, 30.0f, true, 179, 89, true},
        {90, 30.0f, true, 180, 0, true},     // wraps
        {90, 30.0f, true, 182, 1, true},
        {90, 30.0f, true, 400, 20, true},
        {90, 60.0f, false, 45, 45, true},
        {90, 15.0f, true, 40, 10, true},
        {1, 30.0f, true, 7, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clipFrames << " frames at " << c.rate << (c.looping ? " looping, " : ", ")
                                        << c.steps << " steps");
        VideoPlayer& player = AddPlayer(c.clipFrames, c.rate);
        player.isLooping = c.looping;
        player.Play();
        Frames(c.steps);
        EXPECT_EQ(player.Frame(), c.frame);
        EXPECT_EQ(player.IsPlaying(), c.playing);
        EXPECT_EQ(player.FrameCount(), c.clipFrames);
        // Frames() steps the whole scene, so the players of finished rows are switched off before
        // the next one is added.
        player.GetObject().SetActive(false);
    }
}

TEST_F(VideoPlayerTest, GamePauseDoesNotHoldTheVideo) {
    VideoPlayer& player = AddPlayer(90);
    player.Play();
    // A time scale of zero stops scaled time altogether, yet 20 steps still bring the video to
    // frame 10.
    scene.time.timeScale = 0.0f;
    Frames(20);
    EXPECT_EQ(player.Frame(), 10);
}

TEST_F(VideoPlayerTest, OneLongFrameMayCoverSeveralLoops) {
    VideoPlayer& player = AddPlayer(90);
    player.isLooping = true;
    player.Play();
    // 300 frames are three loops of 90 and 30 more, so taking off a single clip length would not
    // be enough.
    Frames(1, 10.0f);  // 300 video frames
    EXPECT_EQ(player.Frame(), 30);
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(VideoPlayerTest, AClipShorterThanSixtyFramesNeverReachesFrameSixty) {
    VideoPlayer& player = AddPlayer(50);
    player.isLooping = true;
    player.Play();
    long highest = 0, wraps = 0, previous = 0;
    for (int i = 0; i < 1000; ++i) {
        Frames(1);
        highest = std::max(highest, player.Frame());
        // A step is only half a frame, so no loop can slip by between two looks, and a lower
        // number than before means one wrap. The tenth comes on the very last step, 1000 / 2 = 500
        // = 10 * 50.
        if (player.Frame() < previous) ++wraps;
        previous = player.Frame();
    }
    EXPECT_EQ(highest, 49);
    EXPECT_EQ(wraps, 10) << "1000 half frames are ten loops of 50";
}

TEST_F(VideoPlayerTest, StopRewindsAndPauseHolds) {
    VideoPlayer& player = AddPlayer(90);
    player.Play();
    Frames(50);
    ASSERT_EQ(player.Frame(), 25);

    player.Pause();
    Frames(10);
    EXPECT_EQ(player.Frame(), 25) << "paused";
    EXPECT_FALSE(player.IsPlaying());
    player.Play();
    Frames(4);
    EXPECT_EQ(player.Frame(), 27) << "plays on from where it paused";

    // Unlike Pause, Stop goes back to frame 0 at once, before any further step.
    player.Stop();
    EXPECT_EQ(player.Frame(), 0);
    EXPECT_FALSE(player.IsPlaying());
    Frames(10);
    EXPECT_EQ(player.Frame(), 0) << "stopped";
}

// Seeks are limited to 0..89 and show in Frame() at once. Two steps add one frame, so 40 becomes
// 41, while from 89 they reach the end and the player stops there.
TEST_F(VideoPlayerTest, SeekingIsClampedToTheClip) {
    const struct {
        long seek;
        long frame;
        long frameTwoStepsLater;
    } cases[] = {
        {40, 40, 41},
        {0, 0, 1},
        {-5, 0, 1},
        {89, 89, 89},    // not looping: the end stops it
        {1000, 89, 89},
    };
    VideoPlayer& player = AddPlayer(90);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seek);
        // A row that ran into the end leaves the player stopped, so each row starts it again. Play
        // comes before the seek because after the end it rewinds to 0.
        player.Play();
        player.SetFrame(c.seek);
        EXPECT_EQ(player.Frame(), c.frame);
        Frames(2);
        EXPECT_EQ(player.Frame(), c.frameTwoStepsLater);
    }
}

TEST_F(VideoPlayerTest, PlayAfterTheEndStartsAgainFromTheStart) {
    VideoPlayer& player = AddPlayer(10);
    player.Play();
    // 30 steps are 15 video frames, well past the clip's 10.
    Frames(30);
    ASSERT_FALSE(player.IsPlaying());
    ASSERT_EQ(player.Frame(), 9);
    player.Play();
    EXPECT_EQ(player.Frame(), 0);
    Frames(4);
    EXPECT_EQ(player.Frame(), 2);
}

TEST_F(VideoPlayerTest, HiddenOrDisabledPlayerDoesNotAdvance) {
    VideoPlayer& player = AddPlayer(90);
    player.Play();
    Frames(10);
    ASSERT_EQ(player.Frame(), 5);
    player.GetObject().SetActive(false);
    Frames(30);
    EXPECT_EQ(player.Frame(), 5) << "inactive object";
    player.GetObject().SetActive(true);
    player.SetEnabled(false);
    Frames(30);
    EXPECT_EQ(player.Frame(), 5) << "disabled component";
    player.SetEnabled(true);
    // Four steps add just two frames to the 5 from before: the hidden time is not caught up, and
    // the player plays on without a new Play().
    Frames(4);
    EXPECT_EQ(player.Frame(), 7);
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(VideoPlayerTest, NoClipOrAnEmptyClipStaysAtFrameZeroAndDrawsNothing) {
    VideoPlayer& empty = AddPlayer(0);
    // Taken before the next AddPlayer call overwrites the clip member.
    const std::shared_ptr<RecordingClip> emptyClip = clip;
    VideoPlayer& none = AddPlayer(0);
    none.clip = nullptr;
    for (VideoPlayer* player : {&empty, &none}) {
        // Looping, playing and a seek past the end all meet a frame count of zero here; wrapping
        // must not divide by it, and the seek must leave the frame at 0.
        player->isLooping = true;
        player->Play();
        player->SetFrame(12);
    }
    Frames(40);
    const PixelImage pixels = Render(192, 108);
    for (const VideoPlayer* player : {&empty, &none}) {
        EXPECT_EQ(player->Frame(), 0);
        EXPECT_EQ(player->FrameCount(), 0);
    }
    EXPECT_TRUE(emptyClip->drawn.empty());
    EXPECT_FALSE(Lit(pixels, 96, 54));
}

TEST_F(VideoPlayerTest, DrawShowsTheCurrentFrameInsideThePlayersRectOnly) {
    // The player's 400x400 rect covers x 76..116 and y 34..74 (pixels, y down) at 192x108.
    VideoPlayer& player = AddPlayer(90);
    // Added after the player, so it draws later. It is centred at x 260 in canvas units, pixel 26,
    // well outside the player's rect, and would vanish if the clipping stayed on.
    Image& after = AddImage(root, {100, 100}, {0, 0, 1, 1});
    after.GetComponent<RectTransform>()->anchoredPosition = {-700, 0};
    player.Play();
    Frames(15);
    const PixelImage pixels = Render(192, 108);
    // 15 steps are 7.5 video frames, so frame 7 shows. One entry means that the render asked for
    // one frame and the stepping for none.
    ASSERT_EQ(clip->drawn, (std::vector<long>{7}));
    EXPECT_GT(pixels.At(96, 54).r, 200) << "inside the rect";
    EXPECT_GT(pixels.At(78, 36).r, 200) << "near its corner";
    const struct {
        // The first four points lie 4 pixels beyond each edge of the rect, the last one far away;
        // the clip's square would cover them all.
        int x, y;
    } outside[] = {{72, 54}, {120, 54}, {96, 30}, {96, 78}, {5, 5}};
    for (const auto& p : outside) EXPECT_FALSE(Lit(pixels, p.x, p.y)) << p.x << "," << p.y;
    EXPECT_GT(pixels.At(26, 54).b, 200) << "a graphic drawn after the player is not clipped";
}
