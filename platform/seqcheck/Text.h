// Letter-case-insensitive comparison and hashing of names: the language
// ignores the case of keywords and identifiers.
#pragma once

#include <cstddef>
#include <string>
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

// A piece of the text as a message quotes it: at most 40 bytes, control
// bytes written as \xNN.
inline std::string Quote(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < 40; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// A name in quotes, as messages give it: 'Fill'.
// Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal + a string temporary.
inline std::string Quoted(std::string_view name) { return std::string("'").append(Quote(name)).append("'"); }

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
