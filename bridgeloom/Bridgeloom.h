#pragma once
#include <memory>

#include "bridgeloom/IAdManager.h"
#include "bridgeloom/ISocialPlatformManager.h"
#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"

namespace Kettlebird::Bridgeloom {

// The service hub. It owns the service managers for the whole run; the managers themselves
// (ads, analytics, games services, notifications...) fill in behind these interfaces.
class Bridgeloom : public engine::Component, public engine::SingleInstance<Bridgeloom> {
public:
    static std::unique_ptr<IAdManager> AdManager;
    static std::unique_ptr<ISocialPlatformManager> SocialPlatformManager;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // Starts the push-notification service once the game decides to ask for permission.
    void InitializeNotificationManager();
    bool IsNotificationManagerInitialized() const { return notificationManagerInitialized; }

private:
    bool notificationManagerInitialized = false;
};

}  // namespace Kettlebird::Bridgeloom
