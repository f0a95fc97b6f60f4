#include "bridgeloom/notifications/NotificationManager.h"

namespace Kettlebird::Bridgeloom::Production {

void NotificationManager::Initialize(const Records::NotificationManagerConfig& given) {
    if (initialized) return;
    config = given;
    initialized = true;
    OnInitialized.Invoke();
}

}  // namespace Kettlebird::Bridgeloom::Production
