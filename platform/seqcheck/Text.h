// Letter-case-insensitive comparison and hashing of names: the language
// ignores the case of keywords and identifiers.
#pragma once

#include <cstddef>
#include <string_view>

namespace seqcheck {

// Changes only a to z, independent of the locale; other bytes pass through.
inline char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

inline bool SameName(std::string_view a, std::string_view b)
{
    // Equal lengths are also what keeps b[i] in range below.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i]))
            return false;
    return true;
}

// Hashes the upper-case form, so "abc" and "ABC" get the same value. A hashed container needs
// this, because NameEqual treats them as equal.
struct NameHash {
    std::size_t operator()(std::string_view s) const
    {
        std::size_t h = 14695981039346656037ull;
        for (char c : s)
            h = (h ^ static_cast<unsigned char>(UpperAscii(c))) * 1099511628211ull;
        return h;
    }
};

struct NameEqual {
    bool operator()(std::string_view a, std::string_view b) const { return SameName(a, b); }
};

}  // namespace seqcheck
