// A table of the links shown in a text: one entry per link met, with its
// display name (the name its block shows), its identifier string and whether
// it is shown in the short form. The document keeps two: the links of the
// shown text and the links created since the last save.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quill::links {

struct ReferenceEntry {
    std::string name;
    std::string oid;
    bool isShort = true;
};

class ReferenceTable {
public:
    // Index returned when no entry matches.
    static constexpr long kNotFound = -1;

    // Appends an entry; duplicate names and identifiers are allowed.
    void Append(std::string name, std::string oid, bool isShort);
    void Clear();

    bool Empty() const { return m_entries.empty(); }
    std::size_t Size() const { return m_entries.size(); }
    const ReferenceEntry& operator[](std::size_t index) const { return m_entries[index]; }
    const std::vector<ReferenceEntry>& Entries() const { return m_entries; }
    void SetShort(std::size_t index, bool isShort) { m_entries[index].isShort = isShort; }

    // Gives the first entry named `oldName` the name `newName`; false when no
    // entry has `oldName`.
    bool RenameFirst(std::string_view oldName, std::string newName);
    // Inverts the form of the first entry named `name`; false when there is none.
    bool ToggleFormOf(std::string_view name);

    // The index of the first entry with exactly this display name or
    // identifier string, or kNotFound.
    long FindName(std::string_view name) const;
    long FindOid(std::string_view oid) const;

    // Whether no entry has this display name.
    bool IsNameUnique(std::string_view name) const { return FindName(name) == kNotFound; }
    // `base` followed by the smallest decimal number from 1 upward that gives
    // a name no entry has; `base` alone is never returned.
    std::string MakeUniqueName(std::string_view base) const;

    // What breaks the invariant stated at the indexes, or "" when it holds:
    // each index maps exactly the names (identifiers) of the entries to the
    // first entry that has them. Linear in the number of entries.
    std::string CheckInvariants() const;

private:
    // Hashes strings and string views alike, so that lookups need no copy of the key.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using Index = std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>>;

    static long Lookup(const Index& index, std::string_view key);
    // Makes the name index anew from the entries.
    void IndexNames();

    std::vector<ReferenceEntry> m_entries;
    // The first entry of each display name and of each identifier string;
    // kept in step with m_entries, which only grows or is cleared.
    Index m_firstByName;
    Index m_firstByOid;
};

} // namespace quill::links
