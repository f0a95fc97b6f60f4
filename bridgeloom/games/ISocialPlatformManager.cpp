/*
 * Stores the last seen sign-in state as 1 or 0 in the current preferences; with no current
 * preferences it reads as signed out and writes are dropped.
 */
#include "bridgeloom/games/ISocialPlatformManager.h"

#include "engine/platform/Preferences.h"

namespace Kettlebird::Bridgeloom {

bool ISocialPlatformManager::IsLoggedin() {
    const engine::Preferences* prefs = engine::Preferences::Current();
    return prefs && prefs->GetInt(LOGGED_IN_KEY, 0) == 1;
}

void ISocialPlatformManager::SetIsLoggedin(bool loggedIn) {
    if (engine::Preferences* prefs = engine::Preferences::Current()) prefs->SetInt(LOGGED_IN_KEY, loggedIn ? 1 : 0);
}

}  // namespace Kettlebird::Bridgeloom
