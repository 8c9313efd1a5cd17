// The notification manager: subscribers hear of every object created (1),
// modified (2) or deleted (4) through the object services, by this process
// after each commit, and by other processes when PollChanges looks at the
// database's change log (the hosts do so many times a second, and the
// scripted host before every command).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/objsvc/Backend.h"

namespace objsvc {
class Store;
}

// (object store, category, event, identifier string) -> 0
using NotificationCallback = int (*)(objsvc::Store& store, std::uint16_t category, std::uint16_t event,
                                     const std::string& oid);

class CNotificationMgr {
public:
    // Adds `callback` for `category`, hearing the events whose bits are in `eventMask`.
    // Subscribing the same callback to the same category again replaces its mask.
    void Subscribe(NotificationCallback callback, std::uint16_t category, std::uint16_t eventMask);
    void Unsubscribe(NotificationCallback callback, std::uint16_t category);

    // Looks for changes made by other connections and delivers them; answers
    // whether there were any. Cheap while nothing changed.
    bool PollChanges();

    // Hands one change to the subscribers of its category (called by the
    // store); answers whether any subscriber heard of it.
    bool Deliver(objsvc::Store& store, const objsvc::ChangeRow& change);

private:
    struct Subscription {
        NotificationCallback callback;
        std::uint16_t category;
        std::uint16_t mask;
    };
    std::vector<Subscription> m_subscriptions;
};

CNotificationMgr* GetNotificationManager();
