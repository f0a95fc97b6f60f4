#pragma once
// Subscriptions that end together: each Add subscribes to an event and remembers how to take
// the callback off again; Clear (or the destructor) takes every one off. The events must
// outlive the subscriptions, as an SDK outlives the managers that listen to it.

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { Clear(); }

    template <class... Args, class F>
    void Add(Event<Args...>& event, F&& callback) {
        const EventToken token = event.Add(std::forward<F>(callback));
        removals.push_back([&event, token] { event.Remove(token); });
    }

    void Clear() {
        for (const auto& remove : removals) remove();
        removals.clear();
    }

    bool Empty() const { return removals.empty(); }

private:
    std::vector<std::function<void()>> removals;
};

}  // namespace engine
