#include "app/solve_listener.h"

#include <algorithm>
#include <vector>

namespace {

struct Subscriptions {
    SolveNews last;
    std::vector<SolveListener*> listeners;
};

Subscriptions& subscriptions() {
    static Subscriptions s;
    return s;
}

}  // namespace

void SubscribeToSolves(SolveListener* listener) {
    subscriptions().listeners.push_back(listener);
    listener->SolveChanged(subscriptions().last);
}

void UnsubscribeFromSolves(SolveListener* listener) {
    auto& listeners = subscriptions().listeners;
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void PublishSolve(const SolveNews& news) {
    subscriptions().last = news;
    // A copy: a listener may subscribe or leave while it is told.
    const std::vector<SolveListener*> listeners = subscriptions().listeners;
    for (SolveListener* listener : listeners) listener->SolveChanged(news);
}
