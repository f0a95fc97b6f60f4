#include "engine/platform/Application.h"

#include <atomic>

namespace engine {

namespace {
// Lock-free, so that Quit is safe from a signal handler (Ctrl+C in a terminal).
std::atomic<bool> quitRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);
}  // namespace

void Application::Quit() { quitRequested.store(true); }
bool Application::IsQuitRequested() { return quitRequested.load(); }
void Application::ResetQuit() { quitRequested.store(false); }

}  // namespace engine
