/*
 * Fills the panel shown after a match: last and best scores from the save record, the match
 * summary, one social button out of several, and the figure on the skin button dressed in the worn
 * skin. Each part is called separately and in no fixed order. Widgets are optional, and a missing
 * save record leaves the score texts as they were. The ways of choosing a social button all end in
 * ShowSocialButtonWithId, which keeps exactly one choice visible. Dressing the figure is the only
 * work spread over frames.
 */
#include "screens/DeadPanel.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "progress/SaveManager.h"
#include "progress/SkinController.h"
#include "screens/SkinFigure.h"

namespace thumpyard {

namespace {

void Write(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

void SetShown(engine::Object* o, bool shown) {
    if (o) o->SetActive(shown);
}

// "x" and the combo; while there was none, the dash beside the text shows in its place.
void WriteCombo(engine::Text* text, engine::Object* noComboMark, int combo) {
    Write(text, "x" + std::to_string(combo));
    // With a mark, combo 0 hides the text and shows the mark; without one the text stays and reads
    // "x0", so the place is not left blank.
    if (text) text->GetObject().SetActive(combo > 0 || !noComboMark);
    SetShown(noComboMark, combo <= 0);
}

// Looked up afresh on each call, since the pointer is good only as long as the SaveManager
// instance it points into.
const SaveState* Record() { return SaveManager::Instance ? &SaveManager::Instance->state : nullptr; }

}  // namespace

// Shows what the record holds at the time of the call, so the match must be stored there first.
void DeadPanel::WriteLastScores() {
    const SaveState* st = Record();
    if (!st) return;
    Write(lastKillText, std::to_string(st->lastKill));
    Write(lastPlayerScoreText, std::to_string(st->lastScore));
    Write(lastSurviveTimeText, std::to_string(st->lastSurviveTime) + "s");
    WriteCombo(lastMaxComboText, lastNoComboMark, st->lastMaxCombo);
}

void DeadPanel::WriteBestScores() {
    const SaveState* st = Record();
    if (!st) return;
    Write(bestKillText, std::to_string(st->bestKill));
    Write(bestPlayerScoreText, std::to_string(st->bestScore));
    Write(bestSurviveTimeText, std::to_string(st->bestSurviveTime) + "s");
    WriteCombo(bestMaxComboText, bestNoComboMark, st->bestMaxCombo);
}

void DeadPanel::EnableDefaultPlayButton() { SetShown(defaultPlayButton, true); }
void DeadPanel::EnableRateButton() { SetShown(rateButton, true); }
void DeadPanel::DisableRateButton() { SetShown(rateButton, false); }
void DeadPanel::EnableShareButton() { SetShown(shareGameButton, true); }
void DeadPanel::DisableShareButton() { SetShown(shareGameButton, false); }

// The order is a rule: a button's position here is compared with the social ids, so the two must
// agree.
std::array<engine::Object*, DeadPanel::totalSocialCount> DeadPanel::SocialButtons() const {
    return {facebookLikeButton, twitterLikeButton, youtubeButton, instagramButton};
}

void DeadPanel::ShowRandomLockedSocialButton() {
    // clear keeps the capacity, so the list is allocated once and reused each time.
    if (lockedSocialIds.capacity() < totalSocialCount) lockedSocialIds.reserve(totalSocialCount);
    lockedSocialIds.clear();
    if (const SaveState* st = Record()) {
        if (!st->facebookLiked) lockedSocialIds.push_back(facebookId);
        if (!st->twitterFollowed) lockedSocialIds.push_back(twitterId);
        if (!st->youtubeSubscribed) lockedSocialIds.push_back(youtubeId);
        if (!st->instagramFollowed) lockedSocialIds.push_back(instagramId);
    }
    engine::Random& random = GetScene().random;
    // Empty when every network has been followed, and also when there is no save record; either
    // way the pick is made among all the buttons.
    if (lockedSocialIds.empty()) {
        ShowSocialButtonWithId(random.Range(0, totalSocialCount));
        return;
    }
    // Relies on Range leaving out its upper bound: with two ids in the list, pick must be 0 or 1
    // to index it.
    const int pick = random.Range(0, static_cast<int>(lockedSocialIds.size()));
    ShowSocialButtonWithId(lockedSocialIds[static_cast<size_t>(pick)]);
}

void DeadPanel::ShowRandomSocialButton() { ShowSocialButtonWithId(GetScene().random.Range(0, totalSocialCount)); }

void DeadPanel::CheckSocialButtons() {
    // Shows the id stored in the record; without a record the buttons stay as they are.
    if (const SaveState* st = Record()) ShowSocialButtonWithId(st->socialButtonNextId);
}

void DeadPanel::ShowSocialButtonWithId(int id) {
    // Unknown identifiers show Facebook.
    const int shown = id == twitterId || id == youtubeId || id == instagramId ? id : facebookId;
    const auto buttons = SocialButtons();
    for (int i = 0; i < totalSocialCount; ++i) SetShown(buttons[static_cast<size_t>(i)], i == shown);
}

int DeadPanel::VisibleSocialId() const {
    const auto buttons = SocialButtons();
    for (int i = 0; i < totalSocialCount; ++i)
        if (buttons[static_cast<size_t>(i)] && buttons[static_cast<size_t>(i)]->ActiveSelf()) return i;
    // No button is set or switched on. If several were on, the lowest position would win.
    return -1;
}

void DeadPanel::SetSkinButtonAnimation() {
    // The routine is started only while the panel is active in the hierarchy, so a call on a
    // hidden panel does nothing.
    if (!skinButtonAnimation || !GetObject().ActiveInHierarchy()) return;
    // A call made while the last one still waits for the skeleton replaces it, so the figure is
    // not dressed twice.
    StopRoutine(dressRoutine);
    dressRoutine = StartRoutine(DressSkinButtonFigure());
}

engine::Routine DeadPanel::DressSkinButtonFigure() {
    engine::SkeletonGraphic* figure = skinButtonAnimation;
    co_await engine::WaitUntil([figure] { return figure->HasSkeleton(); });
    // When the worn skin cannot be put on, the idle animation is not started either.
    if (!DressInWornSkin(*figure, wardrobe)) co_return;
    PlayIdle(*figure, false);
}

std::string DeadPanel::MatchSummary(int rank, int fighters, const std::string& killer) {
    // Rank 3 of 10 with killer "Bo" gives "Rank #3 of 10", a middle dot and "knocked out by Bo";
    // an empty killer leaves only the first part.
    std::string text = "Rank #" + std::to_string(rank) + " of " + std::to_string(fighters);
    if (!killer.empty()) text += "  \u00b7  knocked out by " + killer;
    return text;
}

void DeadPanel::ShowMatchSummary(int rank, int fighters, const std::string& killer, bool newBest) {
    if (matchSummaryText) matchSummaryText->text = MatchSummary(rank, fighters, killer);
    // Written in both cases, so "NEW BEST!" from an earlier match does not linger.
    if (bestHeaderText) bestHeaderText->text = newBest ? "NEW BEST!" : "BEST";
}

}  // namespace thumpyard
