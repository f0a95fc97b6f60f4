#pragma once
#include <string>

#include "art/TutorialTimeline.h"
#include "screens/Panel.h"

namespace engine {
class Text;
class VideoPlayer;
}  // namespace engine

namespace thumpyard {

// The controls tutorial: a looping clip with a caption that switches from the attack hint to
// the sprint hint at frame 60 of the clip.
class TutorialPanel : public Panel {
public:
    static constexpr long SPRINT_CAPTION_FRAME = TutorialTimeline::SPRINT_FRAME;  // the clip sprints from here

    engine::VideoPlayer* tutorialPlayer = nullptr;
    engine::Text* tutorialText = nullptr;
    std::string attackString;  // captions, set on the layout
    std::string sprintString;

    // Shows the player, loops it from frame 0.
    void RestartTutorialVideo();
    void StopTutorialVideo();
    // Runs until stopped: the attack caption from frame 0, the sprint caption from frame 60.
    engine::Routine ChangeTutorialTextCoroutine();
};

}  // namespace thumpyard
