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
    explicit NameMap(std::size_t expected = 16)
    {
        std::size_t size = 16;
        while (size < expected * 2)
            size *= 2;
        m_slots.resize(size);
    }

    // Adds (tag, name) -> value unless present; the value stored and whether
    // it was added.
    std::pair<std::size_t, bool> Insert(int tag, std::string_view name, std::size_t value)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            Grow();
        const std::size_t hash = Hash(tag, name);
        std::size_t i = hash & (m_slots.size() - 1);
        for (; m_slots[i].used; i = (i + 1) & (m_slots.size() - 1))
            if (m_slots[i].hash == hash && m_slots[i].tag == tag && SameName(m_slots[i].name, name))
                return {m_slots[i].value, false};
        m_slots[i] = {name, hash, value, tag, true};
        ++m_count;
        return {value, true};
    }

    // The value of (tag, name), or nullptr.
    const std::size_t* Find(int tag, std::string_view name) const { return Find(tag, name, NameHash{}(name)); }

    // The same, with the name's NameHash computed once by the caller (for
    // one name looked up under several tags).
    const std::size_t* Find(int tag, std::string_view name, std::size_t nameHash) const
    {
        const std::size_t hash = Mix(tag, nameHash);
        for (std::size_t i = hash & (m_slots.size() - 1); m_slots[i].used; i = (i + 1) & (m_slots.size() - 1))
            if (m_slots[i].hash == hash && m_slots[i].tag == tag && SameName(m_slots[i].name, name))
                return &m_slots[i].value;
        return nullptr;
    }

private:
    struct Slot {
        std::string_view name;
        std::size_t hash = 0;
        std::size_t value = 0;
        int tag = 0;
        bool used = false;
    };

    static std::size_t Mix(int tag, std::size_t nameHash)
    {
        return (nameHash ^ (static_cast<std::size_t>(tag) * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
    }
    static std::size_t Hash(int tag, std::string_view name) { return Mix(tag, NameHash{}(name)); }

    void Grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        m_count = 0;
        for (const Slot& s : old)
            if (s.used)
                Insert(s.tag, s.name, s.value);
    }

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};

}  // namespace seqcheck
