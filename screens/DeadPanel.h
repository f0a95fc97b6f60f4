#pragma once
#include "screens/Panel.h"

namespace thumpyard {

// The after-death screen, which doubles as the menu between matches. Its results, bests and
// buttons come with the results screens; the director's calls are already in place.
class DeadPanel : public Panel {
public:
    void WriteLastScores() {}
    void WriteBestScores() {}
    void EnableDefaultPlayButton() {}
    void ShowRandomLockedSocialButton() {}
};

}  // namespace thumpyard
