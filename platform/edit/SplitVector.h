// A gap buffer: a vector with one movable hole, so that runs of insertions
// and deletions near one place cost the size of the change plus the distance
// the hole moves, never the size of the whole vector.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

namespace secedit {

template <typename T>
class SplitVector {
    static_assert(std::is_trivially_copyable_v<T>, "elements are moved with memmove");

public:
    std::ptrdiff_t Length() const { return m_length; }

    // Elements held, including the gap (what the vector costs in memory).
    std::size_t Capacity() const { return static_cast<std::size_t>(m_size); }

    T ValueAt(std::ptrdiff_t position) const
    {
        return position < m_part1 ? m_body[position] : m_body[position + m_gap];
    }

    void SetValueAt(std::ptrdiff_t position, T value)
    {
        (position < m_part1 ? m_body[position] : m_body[position + m_gap]) = value;
    }

    // Drops everything and makes room for `reserve` elements. A block that is
    // big enough but not much bigger is kept, to spare the allocation.
    void Clear(std::ptrdiff_t reserve = 0)
    {
        if (reserve > m_size || m_size > reserve + reserve / 4 + 64) {
            m_body.reset();
            m_body = std::make_unique_for_overwrite<T[]>(static_cast<std::size_t>(reserve));
            m_size = reserve;
        }
        reserve = m_size;
        m_part1 = 0;
        m_length = 0;
        m_gap = reserve;
        assert(CheckInvariants().empty());
    }

    void InsertFromArray(std::ptrdiff_t position, const T* values, std::ptrdiff_t count)
    {
        if (count <= 0)
            return;
        RoomFor(count);
        GapTo(position);
        std::memmove(m_body.get() + m_part1, values, static_cast<std::size_t>(count) * sizeof(T));
        m_part1 += count;
        m_length += count;
        m_gap -= count;
        assert(CheckInvariants().empty());
    }

    void Insert(std::ptrdiff_t position, T value) { InsertFromArray(position, &value, 1); }

    // Adds `count` elements at the end and answers where they lie, for the
    // caller to write them there.
    T* AppendRoom(std::ptrdiff_t count)
    {
        RoomFor(count);
        GapTo(m_length);
        T* at = m_body.get() + m_part1;
        m_part1 += count;
        m_length += count;
        m_gap -= count;
        assert(CheckInvariants().empty());
        return at;
    }

    void InsertValue(std::ptrdiff_t position, std::ptrdiff_t count, T value)
    {
        if (count <= 0)
            return;
        RoomFor(count);
        GapTo(position);
        std::fill(m_body.get() + m_part1, m_body.get() + m_part1 + count, value);
        m_part1 += count;
        m_length += count;
        m_gap -= count;
        assert(CheckInvariants().empty());
    }

    void DeleteRange(std::ptrdiff_t position, std::ptrdiff_t count)
    {
        if (count <= 0)
            return;
        GapTo(position);
        m_length -= count;
        m_gap += count;
        assert(CheckInvariants().empty());
    }

    // Copies `count` elements from `position` into `out`.
    void GetRange(T* out, std::ptrdiff_t position, std::ptrdiff_t count) const
    {
        std::ptrdiff_t first = std::min(count, std::max<std::ptrdiff_t>(0, m_part1 - position));
        if (first > 0)
            std::memcpy(out, m_body.get() + position, static_cast<std::size_t>(first) * sizeof(T));
        if (count > first)
            std::memcpy(out + first, m_body.get() + position + first + m_gap,
                        static_cast<std::size_t>(count - first) * sizeof(T));
    }

    // A contiguous view of [position, position + count): moves the gap out of
    // the way when the range straddles it.
    const T* RangePointer(std::ptrdiff_t position, std::ptrdiff_t count)
    {
        if (position < m_part1 && position + count > m_part1)
            GapTo(position);
        return position < m_part1 ? m_body.get() + position : m_body.get() + position + m_gap;
    }

    // What breaks the invariant stated at the members, or "" when it holds.
    // Constant time; debug builds check it after every change.
    std::string CheckInvariants() const
    {
        if (m_part1 < 0 || m_part1 > m_length)
            return "the gap lies outside the elements";
        if (m_gap < 0 || m_size != m_length + m_gap)
            return "the size is not the length plus the gap";
        if (m_size > 0 && m_body == nullptr)
            return "elements without storage";
        return {};
    }

    // Contiguous run that starts at `position` and goes up to the gap or the end.
    const T* SegmentAt(std::ptrdiff_t position, std::ptrdiff_t& count) const
    {
        if (position < m_part1) {
            count = m_part1 - position;
            return m_body.get() + position;
        }
        count = m_length - position;
        return m_body.get() + position + m_gap;
    }

private:
    // Moves the gap so that it starts at `position`.
    void GapTo(std::ptrdiff_t position)
    {
        if (position == m_part1)
            return;
        T* data = m_body.get();
        if (position < m_part1)
            std::memmove(data + position + m_gap, data + position,
                         static_cast<std::size_t>(m_part1 - position) * sizeof(T));
        else
            std::memmove(data + m_part1, data + m_part1 + m_gap,
                         static_cast<std::size_t>(position - m_part1) * sizeof(T));
        m_part1 = position;
    }

    // Makes the gap at least `count` long; grows by an eighth of the size so
    // that the spare room stays small against the data.
    void RoomFor(std::ptrdiff_t count)
    {
        if (m_gap >= count)
            return;
        GapTo(m_length);
        std::ptrdiff_t grow = std::max<std::ptrdiff_t>({count - m_gap, m_length / 8, 64});
        auto body = std::make_unique_for_overwrite<T[]>(static_cast<std::size_t>(m_size + grow));
        if (m_length > 0)
            std::memcpy(body.get(), m_body.get(), static_cast<std::size_t>(m_length) * sizeof(T));
        m_body = std::move(body);
        m_size += grow;
        m_gap += grow;
    }

    std::unique_ptr<T[]> m_body;
    std::ptrdiff_t m_size = 0;
    // Invariant: m_size == m_length + m_gap; elements [0, m_part1) lie
    // before the gap, the rest after it.
    std::ptrdiff_t m_part1 = 0;
    std::ptrdiff_t m_length = 0;
    std::ptrdiff_t m_gap = 0;
};

} // namespace secedit
