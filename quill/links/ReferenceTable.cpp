// The table of links shown in a text.
#include "quill/links/ReferenceTable.h"

namespace quill::links {

// Keeps the links in a vector, in the order they were added, beside two hash indexes that give the
// position of the first entry for a name or an identifier string. Lookups go through the indexes
// and yield a position, which the changing methods then use on the vector. Whatever alters a name
// or adds an entry must bring the indexes into step before the next lookup.
void ReferenceTable::Append(std::string name, std::string oid, bool isShort)
{
    std::size_t index = m_entries.size();
    // The keys are copied here, before the strings are moved below. For a duplicate, try_emplace
    // leaves the earlier position in place.
    m_firstByName.try_emplace(name, index);
    m_firstByOid.try_emplace(oid, index);
    m_entries.push_back({std::move(name), std::move(oid), isShort});
}

void ReferenceTable::Clear()
{
    m_entries.clear();
    m_firstByName.clear();
    m_firstByOid.clear();
}

long ReferenceTable::Lookup(const Index& index, std::string_view key)
{
    auto it = index.find(key);
    return it == index.end() ? kNotFound : static_cast<long>(it->second);
}

long ReferenceTable::FindName(std::string_view name) const
{
    return Lookup(m_firstByName, name);
}

long ReferenceTable::FindOid(std::string_view oid) const
{
    return Lookup(m_firstByOid, oid);
}

bool ReferenceTable::RenameFirst(std::string_view oldName, std::string newName)
{
    long index = FindName(oldName);
    if (index == kNotFound)
        return false;
    m_entries[index].name = std::move(newName);
    // The whole index is rebuilt because a rename can affect two names. With entries A, B, A,
    // renaming A to B must give B position 0 and A position 2.
    IndexNames();
    return true;
}

bool ReferenceTable::ToggleFormOf(std::string_view name)
{
    long index = FindName(name);
    if (index == kNotFound)
        return false;
    // The form is not part of either index, so neither needs updating.
    m_entries[index].isShort = !m_entries[index].isShort;
    return true;
}

void ReferenceTable::IndexNames()
{
    m_firstByName.clear();
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_firstByName.try_emplace(m_entries[i].name, i);
}

std::string ReferenceTable::MakeUniqueName(std::string_view base) const
{
    // With entries Link1 and Link3, the base "Link" gives Link2. The loop ends because the table
    // holds finitely many names.
    for (unsigned long n = 1;; ++n) {
        std::string candidate = std::string(base) + std::to_string(n);
        if (IsNameUnique(candidate))
            return candidate;
    }
}

std::string ReferenceTable::CheckInvariants() const
{
    Index byName;
    Index byOid;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        byName.try_emplace(m_entries[i].name, i);
        byOid.try_emplace(m_entries[i].oid, i);
    }
    if (byName != m_firstByName)
        return "the name index does not give the first entry of each name";
    if (byOid != m_firstByOid)
        return "the identifier index does not give the first entry of each identifier";
    return {};
}

} // namespace quill::links
