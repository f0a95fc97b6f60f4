#pragma once
// The clip of the tutorial screen, drawn live from the game's own art rather than from a
// video file: a fighter of the match (same skeleton, default skin, a palette colour) runs
// across a patch of the lawn, strikes a worm that bursts into score pieces and, from frame 60
// on, sprints. Key caps for the desktop controls ("Space" to strike, "W" to sprint) light up
// with each move. See TutorialTimeline for the story frame by frame.
//
// The clip keeps a small scene of its own (lawn, fighter, worm, pieces, camera) that is never
// stepped: each frame is posed from its number alone when the player's frame changes, so a
// frame looks the same however it is reached and the loop starts clean every time. Once warm,
// posing and drawing a frame do not touch the heap.

#include <memory>

namespace engine {
class Font;
class VideoClip;
}  // namespace engine

namespace thumpyard {

struct GameConfig;
struct TutorialTuning;

// A looping clip of 165 frames at 30 fps (5.5 s) for the tutorial screen's VideoPlayer; the
// strike plays in frames 0..59 and the sprint starts at frame 60. `config` gives the fighter's
// colours, `tuning` its sizes, speed and the match's strike and sprint rules. `font` writes the
// "+1" and the key caps; without one they are left out.
std::shared_ptr<engine::VideoClip> MakeTutorialClip(std::shared_ptr<engine::Font> font, const GameConfig& config,
                                                    const TutorialTuning& tuning);

}  // namespace thumpyard
