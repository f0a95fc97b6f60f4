#pragma once
#include <string>
#include <array>
#include <vector>

#include "screens/Panel.h"
#include "screens/SkinFigure.h"

namespace engine {
class Object;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace thumpyard {

// The after-death screen, which doubles as the menu between matches: the last match beside
// the bests, the Skins button with the worn skin on a live figure, one social-page button at
// a time, and the rate and share buttons whose visibility the match end decides.
class DeadPanel : public Panel {
public:
    // ---- Layout ----
    engine::Object* defaultPlayButton = nullptr;
    engine::Object* rateButton = nullptr;
    engine::Object* shareGameButton = nullptr;
    engine::Object* facebookLikeButton = nullptr;
    engine::Object* twitterLikeButton = nullptr;
    engine::Object* youtubeButton = nullptr;
    engine::Object* instagramButton = nullptr;
    engine::Object* matchResults = nullptr;
    engine::Object* deadPanelTitle = nullptr;
    engine::Text* lastKillText = nullptr;
    engine::Text* lastPlayerScoreText = nullptr;
    engine::Text* lastSurviveTimeText = nullptr;
    engine::Text* lastMaxComboText = nullptr;
    engine::Text* bestKillText = nullptr;
    engine::Text* bestPlayerScoreText = nullptr;
    engine::Text* bestSurviveTimeText = nullptr;
    engine::Text* bestMaxComboText = nullptr;
    engine::Text* matchSummaryText = nullptr;  // the place, the fighter who ended the match
    engine::Text* bestHeaderText = nullptr;
    // Shown instead of the combo texts while their value is 0: a dash reads better than "x0".
    // The texts keep "x" and the value all the same.
    engine::Object* lastNoComboMark = nullptr;
    engine::Object* bestNoComboMark = nullptr;
    engine::SkeletonGraphic* skinButtonAnimation = nullptr;
    Wardrobe wardrobe;  // what the Skins button's figure is dressed from

    static constexpr int facebookId = 0;
    static constexpr int twitterId = 1;
    static constexpr int youtubeId = 2;
    static constexpr int instagramId = 3;
    static constexpr int totalSocialCount = 4;

    void WriteLastScores();
    void WriteBestScores();
    // What the match just played came to: "Rank #3 of 26 · knocked out by Rex", and the bests'
    // header calls out a new best.
    void ShowMatchSummary(int rank, int fighters, const std::string& killer, bool newBest);
    static std::string MatchSummary(int rank, int fighters, const std::string& killer);
    void EnableDefaultPlayButton();
    void EnableRateButton();
    void DisableRateButton();
    void EnableShareButton();
    void DisableShareButton();
    // One social button, preferring pages the player does not follow yet.
    void ShowRandomLockedSocialButton();
    void ShowRandomSocialButton();
    void CheckSocialButtons();
    void ShowSocialButtonWithId(int id);
    void SwitchToFacebookButton() { ShowSocialButtonWithId(facebookId); }
    void SwitchToTwitterButton() { ShowSocialButtonWithId(twitterId); }
    void SwitchToYoutubeButton() { ShowSocialButtonWithId(youtubeId); }
    void SwitchToInstagramButton() { ShowSocialButtonWithId(instagramId); }
    // Dresses the Skins button's figure in the worn skin (a routine of this panel).
    void SetSkinButtonAnimation();

    // The id of the social button on show, or -1.
    int VisibleSocialId() const;

private:
    engine::Routine DressSkinButtonFigure();
    std::array<engine::Object*, totalSocialCount> SocialButtons() const;

    std::vector<int> lockedSocialIds;
    engine::RoutineHandle dressRoutine{};
};

}  // namespace thumpyard
