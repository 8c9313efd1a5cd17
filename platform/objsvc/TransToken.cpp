/*
 * Ties each token to one level of the current store. Begin keeps the level the store answered,
 * Commit closes that one level, and Abort unwinds the store down to it. A token destroyed while
 * open aborts, so leaving a scope by an exception undoes its work.
 */
#include "platform/objsvc/TransToken.h"

#include "platform/objsvc/ErrorMgr.h"
#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/Settings.h"
#include "platform/objsvc/Store.h"

namespace {

bool& HandlingFailure()
{
    static bool handling = false;
    return handling;
}

}  // namespace

CTransToken::~CTransToken()
{
    Abort();
}

int CTransToken::Read(const std::string& name, bool, bool)
{
    return Begin(name, false);
}

int CTransToken::Write(const std::string& name, bool, bool)
{
    return Begin(name, true);
}

int CTransToken::Begin(const std::string& name, bool write)
{
    objsvc::Store* store = objsvc::Store::Current();
    if (store == nullptr || m_open)
        return 1;
    m_name = name;
    m_level = store->BeginLevel(write);
    m_open = true;
    return 0;
}

void CTransToken::Commit()
{
    if (!m_open)
        return;
    objsvc::Store& store = objsvc::CurrentStore();
    // A token begun at level 0 expects depth 1 here; a greater depth means an inner level is still
    // open.
    if (store.Depth() != m_level + 1)
        throw CObjectStoreException("transaction " + m_name + " committed while an inner one is open");
    store.CommitLevel();
    m_open = false;
    // Delivery waits for the outermost commit, since an outer abort can still undo an inner level.
    if (m_level == 0)
        store.DeliverCommitted();
}

void CTransToken::Abort()
{
    if (!m_open)
        return;
    // Cleared before the unwinding, so a second Abort, such as the destructor's, does nothing.
    m_open = false;
    objsvc::Store* store = objsvc::Store::Current();
    if (store == nullptr)
        return;
    while (store->Depth() > m_level)
        store->AbortLevel();
}

bool CTransToken::IsTopLevel() const
{
    // The level is kept after the end, so RunTransaction can still ask this after Abort.
    if (m_level >= 0)
        return m_level == 0;
    const objsvc::Store* store = objsvc::Store::Current();
    return store == nullptr || store->Depth() == 0;
}

int CTransToken::HandleException(const std::string& prefix, const std::string& message, int level)
{
    HandlingFailure() = true;
    int answer = 0;
    // The location is always handed in; the user sees it only while debugging.
    const std::string shownPrefix = DebugEnabled() ? prefix : std::string();
    GetErrorManager()->ReportError(shownPrefix + (message.empty() ? m_failureText : message), level, &answer, 2);
    HandlingFailure() = false;
    return answer;
}

bool CTransMgr::IsAborting()
{
    const objsvc::Store* store = objsvc::Store::Current();
    return HandlingFailure() || (store != nullptr && store->IsAborting());
}
