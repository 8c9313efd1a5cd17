// What existing links were before Modify Template Reference changed them
// since the last save, so that discarding the document's changes gives each
// link back its name, answers and template version.
#pragma once

#include "platform/objsvc/snapshot/Snapshot.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quill::links {

struct LinkOriginal {
    std::string oid;
    std::string name;
    std::vector<objsvc::snapshot::Answer> answers;
    std::int32_t templateVersion = 0;
};

class ModifiedLinks {
public:
    // Remembers the link as it stands now, unless it is remembered already
    // (its first state since the last save counts). False when it could not
    // be read (reported); the change should then not be made.
    bool Remember(const std::string& oid);
    // Gives every remembered link its remembered state, in one write
    // transaction (a database failure is reported with message 225), and
    // forgets them.
    void RestoreAll();
    // After a save: the changes are kept.
    void Forget() { m_originals.clear(); }
    bool Empty() const { return m_originals.empty(); }

private:
    std::vector<LinkOriginal> m_originals;
};

} // namespace quill::links
