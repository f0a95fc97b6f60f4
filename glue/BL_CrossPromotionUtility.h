#pragma once
// The game's door to the cross-promotion client: the campaign on offer and its picture, the
// tap that reports the click and opens the promoted game's page, and the two happenings the
// cross-promotion button follows (a picture is ready, a new session began). Without a client
// (the services are off) there is never a campaign and a tap does nothing.

#include <functional>

#include "bridgeloom/crosspromo/CrossPromotionManager.h"
#include "engine/core/Subscriptions.h"

namespace thumpyard {

class BL_CrossPromotionUtility {
public:
    using Texture = Kettlebird::Bridgeloom::CrossPromotionTexture;

    static bool IsAdLoaded();
    static bool IsAdShowed();
    // Marks the campaign's picture handed out; null when there is no campaign.
    static Texture GetAdTexture();
    // The tap: the click report for this session, then the store page.
    static void ShowStorePage();

    // Adds the two callbacks to `subscriptions`: a campaign picture is ready, and a new session.
    static void Subscribe(engine::Subscriptions& subscriptions, std::function<void(Texture)> onLoaded,
                          std::function<void()> onSessionCountChanged);
};

}  // namespace thumpyard
