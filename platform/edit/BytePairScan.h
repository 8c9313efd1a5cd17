// Finding where a literal needle may start in a text: the places where its
// first and its last byte both fit, looked at sixteen text bytes at a time.
// Each byte of the pair fits one of two values (its two cases when case is
// ignored, else itself twice), so a search ignoring case costs the same
// whichever cases of its letters the text holds.
#pragma once

#include <cctype>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace secedit {

struct BytePair {
    unsigned char first[2] = {0, 0};
    unsigned char last[2] = {0, 0};
    std::int64_t lastOffset = 0;  // of the last byte from the first

    // The pair of a non-empty needle.
    static BytePair Of(std::string_view needle, bool matchCase)
    {
        BytePair pair;
        pair.lastOffset = static_cast<std::int64_t>(needle.size()) - 1;
        const auto set = [matchCase](unsigned char (&values)[2], char byte) {
            const auto c = static_cast<unsigned char>(byte);
            values[0] = matchCase ? c : static_cast<unsigned char>(std::tolower(c));
            values[1] = matchCase ? c : static_cast<unsigned char>(std::toupper(c));
        };
        set(pair.first, needle.front());
        set(pair.last, needle.back());
        return pair;
    }

    bool FitsAt(const char* text, std::int64_t start) const
    {
        const auto f = static_cast<unsigned char>(text[start]);
        const auto l = static_cast<unsigned char>(text[start + lastOffset]);
        return (f == first[0] || f == first[1]) && (l == last[0] || l == last[1]);
    }
};

#if defined(__SSE2__)
namespace detail {

// Bit i set when the pair fits at block + i, for i in [0, 16).
class PairMask {
public:
    explicit PairMask(const BytePair& pair)
        : m_first0(Splat(pair.first[0])), m_first1(Splat(pair.first[1])), m_last0(Splat(pair.last[0])),
          m_last1(Splat(pair.last[1])), m_lastOffset(pair.lastOffset)
    {
    }

    unsigned At(const char* block) const
    {
        const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
        const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + m_lastOffset));
        const __m128i fits = _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(f, m_first0), _mm_cmpeq_epi8(f, m_first1)),
                                           _mm_or_si128(_mm_cmpeq_epi8(l, m_last0), _mm_cmpeq_epi8(l, m_last1)));
        return static_cast<unsigned>(_mm_movemask_epi8(fits));
    }

private:
    static __m128i Splat(unsigned char c) { return _mm_set1_epi8(static_cast<char>(c)); }
    __m128i m_first0, m_first1, m_last0, m_last1;
    std::int64_t m_lastOffset;
};

} // namespace detail
#endif

// The first start in [from, to) where the pair fits and `accept(start)`
// holds, or -1. Reads the text from `from` to `to - 1 + pair.lastOffset`.
template <class Accept>
std::int64_t ScanForward(const BytePair& pair, const char* text, std::int64_t from, std::int64_t to, Accept&& accept)
{
    std::int64_t at = from;
#if defined(__SSE2__)
    const detail::PairMask mask(pair);
    for (; at + 16 <= to; at += 16) {
        for (unsigned bits = mask.At(text + at); bits != 0; bits &= bits - 1) {
            const std::int64_t start = at + __builtin_ctz(bits);
            if (accept(start))
                return start;
        }
    }
#endif
    for (; at < to; ++at)
        if (pair.FitsAt(text, at) && accept(at))
            return at;
    return -1;
}

// The last start in [from, to) where the pair fits and `accept(start)`
// holds, or -1.
template <class Accept>
std::int64_t ScanBackward(const BytePair& pair, const char* text, std::int64_t from, std::int64_t to, Accept&& accept)
{
    std::int64_t end = to;  // starts below `end` are still to look at
#if defined(__SSE2__)
    const detail::PairMask mask(pair);
    for (; end - 16 >= from; end -= 16) {
        for (unsigned bits = mask.At(text + end - 16); bits != 0;) {
            const int bit = 31 - __builtin_clz(bits);
            const std::int64_t start = end - 16 + bit;
            if (accept(start))
                return start;
            bits &= ~(1u << bit);
        }
    }
#endif
    while (end > from) {
        --end;
        if (pair.FitsAt(text, end) && accept(end))
            return end;
    }
    return -1;
}

} // namespace secedit
