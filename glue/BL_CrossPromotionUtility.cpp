/*
 * Forwards the button's questions and its tap to the cross-promotion client. The client is fetched
 * anew on each call and not kept, so a call made after it appears or goes away sees the change.
 */
#include "glue/BL_CrossPromotionUtility.h"

#include <utility>

#include "bridgeloom/Bridgeloom.h"
#include "bridgeloom/SessionCounter.h"

namespace thumpyard {

namespace {

namespace BL = Kettlebird::Bridgeloom;

BL::Production::CrossPromotionManager* Client() { return BL::Bridgeloom::CrossPromotionManager.get(); }

}  // namespace

bool BL_CrossPromotionUtility::IsAdLoaded() { return Client() && Client()->IsAdLoaded(); }

bool BL_CrossPromotionUtility::IsAdShowed() { return Client() && Client()->IsAdShowed(); }

BL_CrossPromotionUtility::Texture BL_CrossPromotionUtility::GetAdTexture() {
    return Client() ? Client()->GetAdTexture() : nullptr;
}

void BL_CrossPromotionUtility::ShowStorePage() {
    if (Client()) Client()->ShowStorePage(BL::SessionCounter::SessionCount());
}

void BL_CrossPromotionUtility::Subscribe(engine::Subscriptions& subscriptions, std::function<void(Texture)> onLoaded,
                                         std::function<void()> onSessionCountChanged) {
    // The loaded callback is added only if the client exists at this moment; one created later
    // would not reach it. The session callback does not depend on the client and is added either
    // way.
    if (Client()) subscriptions.Add(Client()->OnCrossPromotionLoaded, std::move(onLoaded));
    subscriptions.Add(BL::SessionCounter::OnSessionCountChanged, std::move(onSessionCountChanged));
}

}  // namespace thumpyard
