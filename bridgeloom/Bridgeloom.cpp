#include "bridgeloom/Bridgeloom.h"

#include "bridgeloom/SessionCounter.h"
#include "engine/core/Log.h"

namespace Kettlebird::Bridgeloom {

std::unique_ptr<IAdManager> Bridgeloom::AdManager;
std::unique_ptr<ISocialPlatformManager> Bridgeloom::SocialPlatformManager;

void Bridgeloom::Awake() {
    if (!ClaimInstance()) {
        DestroySelf();
        return;
    }
    SessionCounter::ResetForNewRun();
    if (!AdManager) AdManager = std::make_unique<IAdManager>();
    if (!SocialPlatformManager) SocialPlatformManager = std::make_unique<LocalSocialPlatformManager>();
}

// The last step of the services' start-up: the first session begins.
void Bridgeloom::Start() { SessionCounter::Start(); }

void Bridgeloom::OnApplicationPause(bool paused) { SessionCounter::OnApplicationPause(paused); }

void Bridgeloom::OnDestroy() {
    ReleaseInstance();
}

void Bridgeloom::InitializeNotificationManager() {
    if (notificationManagerInitialized) return;
    notificationManagerInitialized = true;
    engine::Log::Info("Bridgeloom -> notification manager initialised");
}

}  // namespace Kettlebird::Bridgeloom
