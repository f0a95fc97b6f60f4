#pragma once
// Multicast callback list. Subscribing or removing swaps the whole list, so a callback that
// subscribes or unsubscribes while the event is being raised never disturbs that raise.
// Callbacks get the raise's arguments by const reference: raising an event with text copies
// nothing, so that events raised every few frames (ad loads and their answers) stay off the heap.
// The arguments must therefore outlive the raise; the raising code keeps them.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using EventToken = uint64_t;

template <class... Args>
class Event {
public:
    using Callback = std::function<void(const Args&...)>;

    EventToken Add(Callback cb) {
        auto next = std::make_shared<List>(list_ ? *list_ : List{});
        const EventToken token = ++lastToken_;
        next->push_back({token, std::move(cb)});
        list_ = std::move(next);
        return token;
    }

    void Remove(EventToken token) {
        if (!list_) return;
        auto next = std::make_shared<List>();
        for (const auto& e : *list_)
            if (e.token != token) next->push_back(e);
        list_ = next->empty() ? nullptr : std::move(next);
    }

    bool HasSubscribers() const { return list_ && !list_->empty(); }
    size_t Count() const { return list_ ? list_->size() : 0; }

    // Raises the event; with no subscribers nothing happens.
    void Invoke(const Args&... args) const {
        if (!list_) return;
        const std::shared_ptr<const List> snapshot = list_;
        for (const auto& e : *snapshot) e.callback(args...);
    }

private:
    struct Entry {
        EventToken token;
        Callback callback;
    };
    using List = std::vector<Entry>;
    std::shared_ptr<const List> list_;
    EventToken lastToken_ = 0;
};

}  // namespace engine
