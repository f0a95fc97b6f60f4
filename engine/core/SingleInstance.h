#pragma once

namespace engine {

// The "one live instance behind a static Instance" rule of the game's central components:
// the first to claim becomes Instance, a later one is told to remove itself, and the
// instance gives the slot back when it is destroyed (so a new scene can claim it again).
template <class T>
class SingleInstance {
public:
    static inline T* Instance = nullptr;

protected:
    // False when another instance already holds the slot.
    bool ClaimInstance() {
        T* self = static_cast<T*>(this);
        if (Instance && Instance != self) return false;
        Instance = self;
        return true;
    }
    void ReleaseInstance() {
        if (Instance == static_cast<T*>(this)) Instance = nullptr;
    }
};

}  // namespace engine
