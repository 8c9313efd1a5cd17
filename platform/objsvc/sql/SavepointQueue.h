// Savepoints that are sent to the database only with the first statement
// after them: a nested transaction that runs no statement costs nothing, and
// one that runs statements sends its savepoint with the first of them.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace objsvc {

class SavepointQueue {
public:
    void Take(std::string name) { m_names.push_back(std::move(name)); }
    // Whether giving back `name` needs nothing sent: it was never sent.
    bool ReleaseUnsent(const std::string& name)
    {
        if (m_names.empty() || m_names.back() != name)
            return false;
        m_names.pop_back();
        return true;
    }
    // Whether rolling back to `name` needs nothing sent: it was never sent,
    // so no statement ran since. It goes with the savepoints taken after it;
    // when it was sent, every unsent one goes, being inside it.
    bool RollbackUnsent(const std::string& name)
    {
        const auto unsent = std::find(m_names.begin(), m_names.end(), name);
        const bool wasUnsent = unsent != m_names.end();
        m_names.erase(wasUnsent ? unsent : m_names.begin(), m_names.end());
        return wasUnsent;
    }
    // The savepoints waiting to be sent, outermost first; they count as sent
    // from here on.
    std::vector<std::string> TakeWaiting() { return std::exchange(m_names, {}); }
    // At a transaction's end.
    void Clear() { m_names.clear(); }

private:
    std::vector<std::string> m_names;  // innermost last
};

}  // namespace objsvc
