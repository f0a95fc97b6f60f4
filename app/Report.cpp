/*
 * Collects the state of a run into one JSON object and returns it as indented text. The figures
 * come from the scene's clock, the RunStats system, the caller's facts and the game's current
 * managers, and two helpers then add their own sections to the same object. A manager that does
 * not exist does not stop the report: its figures fall back to zero, false or an empty list, or
 * their keys are left out.
 */
#include "app/Report.h"
#include "app/CrossPromotionReport.h"
#include "app/ServicesReport.h"

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/Brain.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "game/PoolManager.h"
#include "game/RunStats.h"
#include "progress/SaveManager.h"
#include "progress/SkinController.h"
#include "screens/UIManager.h"
#include "engine/platform/Preferences.h"

namespace thumpyard {

// Everything is read at the moment of the call, so call it while the scene and the managers are
// still alive.
std::string BuildReport(const engine::Scene& scene, const RunFacts& facts) {
    // This JSON type keeps its keys sorted, so the order of the assignments below does not show in
    // the output.
    nlohmann::json r;
    r["seed"] = facts.seed;
    r["sim_seconds"] = scene.time.time;  // game time: it stands still under an ad or the consent card
    r["run_seconds"] = scene.time.unscaledTime;  // the run's own clock, which --seconds counts
    r["frames"] = scene.time.frameCount;
    r["wall_seconds"] = facts.wallSeconds;

    // Created as an array so that a run without a GameManager prints an empty list and not null.
    nlohmann::json fighters = nlohmann::json::array();
    int botsActive = 0;
    bool playerActive = false;
    if (const GameManager* gm = GameManager::Instance) {
        for (const Human* h : gm->humans) {
            const engine::Vector3 p = h->GetTransform().Position();
            const bool active = h->GetObject().ActiveInHierarchy();
            // Fighters that are out of play are listed too, with "active" false, so the list's
            // length is not the number still playing.
            fighters.push_back({{"id", h->humanId},
                                {"name", h->humanName},
                                {"is_player", h->IsPlayer()},
                                {"active", active},
                                {"score", h->score},
                                {"head_size", h->headSize},
                                {"hammer_size", h->hammerSize},
                                {"x", p.x},
                                {"y", p.y}});
            // The player is kept out of the bot count: with the player down and three bots up,
            // this gives player_active false and bots_active 3.
            if (h->IsPlayer()) playerActive = active;
            else botsActive += active ? 1 : 0;
        }
    }
    r["fighters"] = fighters;
    r["bots_active"] = botsActive;
    r["player_active"] = playerActive;

    PoolManager* pools = PoolManager::Instance;
    // The report's keys differ from the pool names: "worms" counts the "Diglet" pool. The names
    // asked for here must match those listed in ScenePoolMinimums.
    r["worms"] = pools ? pools->ActiveCount("Diglet") : 0;
    r["moles"] = pools ? pools->ActiveCount("Mole") : 0;
    r["pieces_active"] = pools ? pools->ActiveCount("Piece") : 0;
    r["bot_respawns"] = pools ? pools->HumanRespawns() : 0;

    const RunStats empty;
    const RunStats* found = scene.GetSystem<RunStats>();
    // Binds to the scene's statistics or to the default ones without a copy. The fallback is a
    // named local so that it outlives the reference.
    const RunStats& stats = found ? *found : empty;
    const GameManager* gm = GameManager::Instance;
    r["kills"] = stats.kills;
    r["player_kills"] = stats.playerKills;
    // The score is kept by the director and not by RunStats, so it needs its own null check.
    r["player_score"] = gm ? gm->playerScore : 0;
    r["player_alive_seconds"] = stats.playerAliveSeconds;
    r["worm_hits"] = stats.wormHits;
    r["mole_hits"] = stats.moleHits;
    r["pieces_collected"] = stats.piecesCollected;
    r["sprints"] = stats.sprints;
    r["knockbacks"] = stats.knockbacks;
    r["contact_strikes"] = stats.contactStrikes;
    r["max_hammer_size"] = stats.maxHammerSize;

    nlohmann::json states;
    for (int s = 0; s < Brain::AI_STATE_COUNT; ++s) {
        int beats = 0;
        // Adds up one state's beats over the bots, so two bots with 5 and 7 beats give 12.
        // Fighters without a brain are skipped, and a state nobody entered is still listed with 0.
        if (gm)
            for (const Human* h : gm->humans)
                if (h->brain && !h->IsPlayer()) beats += h->brain->BeatsPerState()[static_cast<size_t>(s)];
        states[AIStateName(static_cast<Brain::AIState>(s))] = beats;
    }
    r["bot_states"] = states;

    r["player_deaths"] = stats.playerDeaths;
    // Without a SaveManager the seven keys set in this block are missing altogether, so a reader
    // must not take their absence for zero.
    if (const SaveManager* save = SaveManager::Instance) {
        const SaveState& st = save->state;
        r["best_score"] = st.bestScore;
        r["best_kill"] = st.bestKill;
        r["best_survive_time"] = st.bestSurviveTime;
        r["best_max_combo"] = st.bestMaxCombo;
        r["total_kill_count"] = st.totalKillCount;
        nlohmann::json unlocked = nlohmann::json::array();
        if (gm)
            for (const SkinController* skin : gm->skinsList)
                if (!skin->isLocked) unlocked.push_back(skin->bodySkinName);
        r["unlocked_skins"] = unlocked;
        // No equipped skin is written as empty text, which keeps the value a string in both cases.
        r["equipped_skin"] = st.equippedSkinName ? *st.equippedSkinName : "";
    }
    r["top_panel"] = PanelTypeName(UIManager::Instance ? UIManager::Instance->GetTopPanelOrPopupType() : Panel::Type::None);
    const engine::Preferences* prefs = engine::Preferences::Current();
    // A missing store and a missing entry both read as not seen.
    r["tutorial_seen"] = prefs && prefs->GetInt("TutorialSeen", 0) != 0;

    // The revive offers: made, declined, run out, and the videos that did or did not pay.
    if (gm) {
        // The "revives" key exists only when there is a director to ask.
        const GameManager::ReviveStatistics& revives = gm->Revives();
        r["revives"] = {{"offered", revives.offered},     {"declined", revives.declined},
                        {"expired", revives.expired},     {"completed", revives.completed},
                        {"incomplete", revives.incomplete}};
    }

    // The services: sessions, ads and the attribution goals.
    AddServicesReport(r);
    // Cross-promotion and the remote settings in force.
    AddCrossPromotionReport(r);
    // Names come from outside (typed, stored, or written into the store by another tool): a byte
    // that is not UTF-8 is shown as U+FFFD rather than ending the run.
    return r.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace thumpyard
