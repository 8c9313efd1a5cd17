// A flat hash map from (tag, name) to an index, letter case ignored in the
// name: the symbol tables of the checks, one allocation per growth.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/seqcheck/Text.h"

namespace seqcheck {

class NameMap {
public:
    explicit NameMap(std::size_t expected = 16) { Clear(expected); }

    // Empties the map, keeping its memory, with room for `expected` names.
    void Clear(std::size_t expected)
    {
        std::size_t size = 16;
        while (size < expected * 2)
            size *= 2;
        m_slots.assign(size, Slot{});
        m_entries.clear();
        m_entries.reserve(expected);
    }

    // Adds (tag, name) -> value unless present; the value stored and whether
    // it was added.
    std::pair<std::size_t, bool> Insert(int tag, std::string_view name, std::size_t value)
    {
        if ((m_entries.size() + 1) * 2 > m_slots.size())
            Grow();
        const std::size_t hash = Hash(tag, name);
        std::size_t i = hash & (m_slots.size() - 1);
        for (; m_slots[i].entry != kEmpty; i = (i + 1) & (m_slots.size() - 1))
            if (const Entry* e = Match(m_slots[i], hash, tag, name))
                return {e->value, false};
        m_slots[i] = {Check(hash), static_cast<std::uint32_t>(m_entries.size())};
        m_entries.push_back({name, value, tag});
        return {value, true};
    }

    // The value of (tag, name), or nullptr.
    const std::size_t* Find(int tag, std::string_view name) const { return Find(tag, name, NameHash{}(name)); }

    // The same, with the name's NameHash computed once by the caller (for
    // one name looked up under several tags).
    const std::size_t* Find(int tag, std::string_view name, std::size_t nameHash) const
    {
        const std::size_t hash = Mix(tag, nameHash);
        for (std::size_t i = hash & (m_slots.size() - 1); m_slots[i].entry != kEmpty; i = (i + 1) & (m_slots.size() - 1))
            if (const Entry* e = Match(m_slots[i], hash, tag, name))
                return &e->value;
        return nullptr;
    }

private:
    // The slots hold 8 bytes each (a part of the hash and the entry's
    // index) so that a large table stays in the cache; the entries keep
    // the order of insertion, which is the text's, so that looking names up
    // in text order reads them in order.
    struct Slot {
        std::uint32_t check = 0;
        std::uint32_t entry = kEmpty;
    };
    struct Entry {
        std::string_view name;
        std::size_t value = 0;
        int tag = 0;
    };
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;

    static std::uint32_t Check(std::size_t hash) { return static_cast<std::uint32_t>(hash >> 32); }
    const Entry* Match(const Slot& slot, std::size_t hash, int tag, std::string_view name) const
    {
        if (slot.check != Check(hash))
            return nullptr;
        const Entry& e = m_entries[slot.entry];
        return e.tag == tag && SameName(e.name, name) ? &e : nullptr;
    }

    static std::size_t Mix(int tag, std::size_t nameHash)
    {
        return (nameHash ^ (static_cast<std::size_t>(tag) * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
    }
    static std::size_t Hash(int tag, std::string_view name) { return Mix(tag, NameHash{}(name)); }

    void Grow()
    {
        std::vector<Slot> slots(m_slots.size() * 2);
        for (std::uint32_t e = 0; e < m_entries.size(); ++e) {
            const std::size_t hash = Hash(m_entries[e].tag, m_entries[e].name);
            std::size_t i = hash & (slots.size() - 1);
            while (slots[i].entry != kEmpty)
                i = (i + 1) & (slots.size() - 1);
            slots[i] = {Check(hash), e};
        }
        m_slots.swap(slots);
    }

    std::vector<Slot> m_slots;
    std::vector<Entry> m_entries;
};

}  // namespace seqcheck
