#include "platform/objsvc/NotificationMgr.h"

#include <algorithm>

#include "platform/objsvc/ErrorMgr.h"
#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/Oid.h"
#include "platform/objsvc/Store.h"

void CNotificationMgr::Subscribe(NotificationCallback callback, std::uint16_t category, std::uint16_t eventMask)
{
    for (Subscription& s : m_subscriptions) {
        if (s.callback == callback && s.category == category) {
            s.mask = eventMask;
            return;
        }
    }
    m_subscriptions.push_back({callback, category, eventMask});
}

void CNotificationMgr::Unsubscribe(NotificationCallback callback, std::uint16_t category)
{
    std::erase_if(m_subscriptions,
                  [&](const Subscription& s) { return s.callback == callback && s.category == category; });
}

bool CNotificationMgr::PollChanges()
{
    objsvc::Store* store = objsvc::Store::Current();
    if (store == nullptr)
        return false;
    try {
        return store->PollChanges();
    } catch (const CObjectStoreException&) {
        // The database is busy; the changes are still in the log next time.
        return false;
    }
}

bool CNotificationMgr::Deliver(objsvc::Store& store, const objsvc::ChangeRow& change)
{
    bool heard = false;
    const std::string oid = COidStruct(change.oid).Stringify();
    // A callback may subscribe or unsubscribe: walk a copy.
    const std::vector<Subscription> subscriptions = m_subscriptions;
    for (const Subscription& s : subscriptions) {
        if (s.category != change.category || (s.mask & change.event) == 0)
            continue;
        heard = true;
        try {
            s.callback(store, static_cast<std::uint16_t>(change.category), static_cast<std::uint16_t>(change.event),
                       oid);
        } catch (const std::exception& e) {
            // The change has been made; a subscriber's failure must not undo
            // it or keep the others from hearing of it.
            GetErrorManager()->ReportError(std::string("A change notification failed: ") + e.what(), 2, nullptr, 2);
        }
    }
    return heard;
}

CNotificationMgr* GetNotificationManager()
{
    static CNotificationMgr manager;
    return &manager;
}
