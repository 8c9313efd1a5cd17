/*
 * Converts values between their written form and the 8-byte cell, in both directions. ParseValue
 * picks a reader by the wanted type, and TypeOfWritten tries the same readers to find a type where
 * none is declared. The readers take the whole text or nothing: leftover characters make the
 * result empty. The characters of a STRING do not fit the cell and travel beside it, through
 * textOut when reading and the text pointer when formatting.
 */
#include "platform/seqsim/Value.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace seqsim {
namespace {

constexpr std::int64_t kI64Max = std::numeric_limits<std::int64_t>::max();

// Indexed by Type.
constexpr std::array<std::string_view, 17> kTypeNames = {
    "BOOL", "SINT", "INT", "DINT", "LINT", "USINT", "UINT", "UDINT", "ULINT",
    "BYTE", "WORD", "DWORD", "LWORD", "REAL", "LREAL", "TIME", "STRING",
};

// Folds ASCII letters only, so comparisons do not depend on the locale.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i]))
            return false;
    return true;
}

// Strips a "PREFIX#" whose prefix is one of `prefixes`.
std::string_view StripPrefix(std::string_view text, std::initializer_list<std::string_view> prefixes)
{
    // Only the first '#' is looked at, and an unlisted prefix leaves the text whole. For INT,
    // "INT#16#FF" becomes "16#FF", while a plain "16#FF" keeps its base for ParseInteger.
    const std::size_t hash = text.find('#');
    if (hash == std::string_view::npos)
        return text;
    for (std::string_view p : prefixes)
        if (SameWord(text.substr(0, hash), p))
            return text.substr(hash + 1);
    return text;
}

std::string WithoutUnderscores(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '_')
            out.push_back(c);
    return out;
}

// An integer literal: [sign] digits, or base#digits; into int64 (the bit
// pattern for values above INT64_MAX).
std::optional<std::int64_t> ParseInteger(std::string_view text, bool& tooBig)
{
    tooBig = false;
    bool negative = false;
    // The sign stands before the base: "-16#10" is -16.
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    const std::size_t hash = text.find('#');
    if (hash != std::string_view::npos) {
        const std::string_view b = text.substr(0, hash);
        if (b == "16")
            base = 16;
        else if (b == "8")
            base = 8;
        else if (b == "2")
            base = 2;
        else
            return std::nullopt;
        text.remove_prefix(hash + 1);
    }
    const std::string digits = WithoutUnderscores(text);
    // The empty check must come first: front() and back() need at least one character. "1_000" is
    // read as 1000, while "_1" and "1_" are refused.
    if (digits.empty() || text.front() == '_' || text.back() == '_')
        return std::nullopt;
    std::uint64_t value = 0;
    // Read as unsigned so that the full 64-bit range fits. from_chars takes no minus sign for an
    // unsigned type, so a second sign such as "--5" fails here.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (ec == std::errc::result_out_of_range) {
        tooBig = true;
        return std::nullopt;
    }
    if (ec != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    if (negative) {
        // The lowest int64 has a magnitude one above kI64Max, so that one value is still let
        // through.
        if (value > static_cast<std::uint64_t>(kI64Max) + 1) {
            tooBig = true;
            return std::nullopt;
        }
        // Negating in unsigned arithmetic wraps instead of overflowing: 5 becomes 2^64 - 5, whose
        // bit pattern is -5.
        return static_cast<std::int64_t>(0 - value);
    }
    // A value above kI64Max turns negative here without a minus sign in the text; ParseValue
    // relies on that to refuse it for LINT.
    return static_cast<std::int64_t>(value);
}

std::optional<double> ParseReal(std::string_view text)
{
    const std::string digits = WithoutUnderscores(text);
    if (digits.empty())
        return std::nullopt;
    double value = 0;
    // from_chars does not accept a leading '+', so it is stepped over. It does accept "inf" and
    // "nan", which the isfinite test below turns away.
    const char* begin = digits.data() + (digits[0] == '+' ? 1 : 0);
    const auto [end, ec] = std::from_chars(begin, digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A quoted string with the language's '$' escapes.
std::optional<std::string> ParseString(std::string_view text)
{
    // Two characters are the minimum, else a lone quote would serve as both the opening and the
    // closing one.
    if (text.size() < 2 || (text.front() != '\'' && text.front() != '"') || text.back() != text.front())
        return std::nullopt;
    const char quote = text.front();
    text = text.substr(1, text.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == quote)
            return std::nullopt;
        if (c != '$') {
            out.push_back(c);
            continue;
        }
        if (++i >= text.size())
            return std::nullopt;
        switch (Upper(text[i])) {
        case '$': out.push_back('$'); break;
        case '\'': out.push_back('\''); break;
        case '"': out.push_back('"'); break;
        case 'L': case 'N': out.push_back('\n'); break;
        case 'P': out.push_back('\f'); break;
        case 'R': out.push_back('\r'); break;
        case 'T': out.push_back('\t'); break;
        default: {
            // After '$' come two hex digits in a single-quoted string and four in a double-quoted
            // one: '$41' and "$0041" both give A. The result is one byte per character, so codes
            // above 255 are refused.
            const std::size_t width = quote == '\'' ? 2 : 4;
            unsigned value = 0;
            if (i + width > text.size())
                return std::nullopt;
            const auto [end, ec] = std::from_chars(text.data() + i, text.data() + i + width, value, 16);
            if (ec != std::errc() || end != text.data() + i + width || value > 255)
                return std::nullopt;
            out.push_back(static_cast<char>(value));
            // Stops on the last hex digit; the loop's own ++i then moves past it.
            i += width - 1;
        }
        }
    }
    return out;
}

}  // namespace

std::string_view TypeName(Type t) { return kTypeNames[static_cast<std::size_t>(t)]; }

std::optional<Type> TypeFromName(std::string_view name)
{
    // The position in the table becomes the Type, so the table must keep the order of the enum.
    for (std::size_t i = 0; i < kTypeNames.size(); ++i)
        if (SameWord(kTypeNames[i], name))
            return static_cast<Type>(i);
    // LTIME has no row of its own in the table, since both time types share Type::Time.
    if (SameWord(name, "LTIME"))
        return Type::Time;
    return std::nullopt;
}

std::string FormatDuration(std::int64_t ns)
{
    if (ns == 0)
        return "0ms";
    std::string out;
    // Negated as unsigned because the lowest int64 has no positive counterpart in int64.
    std::uint64_t rest = ns < 0 ? 0 - static_cast<std::uint64_t>(ns) : static_cast<std::uint64_t>(ns);
    if (ns < 0)
        out = "-";
    struct Unit {
        const char* name;
        std::uint64_t ns;
    };
    static constexpr Unit kUnits[] = {{"d", 86400000000000ULL}, {"h", 3600000000000ULL}, {"m", 60000000000ULL},
                                      {"s", 1000000000ULL},     {"ms", 1000000ULL},      {"us", 1000ULL},
                                      {"ns", 1ULL}};
    // Goes from the largest unit down and leaves out those with a count of zero: 90 seconds give
    // "1m30s", and an hour and half a second give "1h500ms".
    for (const Unit& u : kUnits) {
        if (rest >= u.ns) {
            out += std::to_string(rest / u.ns);
            out += u.name;
            rest %= u.ns;
        }
    }
    return out;
}

std::string FormatValue(Type t, Cell c, const std::string* text)
{
    char buffer[64];
    switch (t) {
    case Type::Bool:
        return c.i ? "TRUE" : "FALSE";
    case Type::ULInt:
    case Type::LWord:
        // The cell holds these types as a bit pattern: a cell of -1 is shown as
        // 18446744073709551615.
        return std::to_string(static_cast<std::uint64_t>(c.i));
    case Type::Real:
    case Type::LReal: {
        if (std::isnan(c.r))
            return "NaN";
        if (std::isinf(c.r))
            return c.r > 0 ? "+Inf" : "-Inf";
        // to_chars writes the shortest digits that read back to the same number. Narrowing a REAL
        // to float first gives 0.1, where the double holding it would show 0.10000000149011612.
        const auto result = t == Type::Real
                                ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(c.r))
                                : std::to_chars(buffer, buffer + sizeof buffer, c.r);
        std::string out(buffer, result.ptr);
        // Keeps a whole real apart from an integer: 50 is shown as "50.0".
        if (out.find_first_of(".eE") == std::string::npos)
            out += ".0";
        return out;
    }
    case Type::Time:
        return "T#" + FormatDuration(c.i);
    case Type::String: {
        std::string out = "'";
        for (char ch : text ? *text : std::string()) {
            if (ch == '\'' || ch == '$') {
                out.push_back('$');
                out.push_back(ch);
            } else if (static_cast<unsigned char>(ch) < 0x20) {
                std::snprintf(buffer, sizeof buffer, "$%02X", static_cast<unsigned char>(ch));
                out += buffer;
            } else {
                out.push_back(ch);
            }
        }
        return out + "'";
    }
    default:
        return std::to_string(c.i);
    }
}

std::optional<std::int64_t> ParseDuration(std::string_view text)
{
    // The prefix goes before the sign is looked for, so "T#-5s" is minus five seconds while
    // "-T#5s" is refused.
    text = StripPrefix(text, {"T", "TIME", "LT", "LTIME"});
    bool negative = false;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    struct Unit {
        std::string_view name;
        double ns;
    };
    // Longer unit names first, so that "ms" is not read as "m".
    static constexpr Unit kUnits[] = {{"ms", 1e6}, {"us", 1e3}, {"ns", 1}, {"d", 864e11},
                                      {"h", 36e11}, {"m", 6e10}, {"s", 1e9}};
    double total = 0;
    std::size_t pos = 0;
    bool any = false;
    // Each pass takes one number and its unit and adds them to the total: "1m30s" is 6e10 + 3e10 =
    // 9e10 ns. A number without a unit makes the whole text invalid.
    while (pos < text.size()) {
        if (text[pos] == '_' && any) {
            ++pos;
            continue;
        }
        const std::size_t numberStart = pos;
        while (pos < text.size() && ((text[pos] >= '0' && text[pos] <= '9') || text[pos] == '.'))
            ++pos;
        const std::optional<double> number = ParseReal(text.substr(numberStart, pos - numberStart));
        if (!number || text[numberStart] == '.')
            return std::nullopt;
        const Unit* unit = nullptr;
        for (const Unit& u : kUnits) {
            if (pos + u.name.size() <= text.size() && SameWord(text.substr(pos, u.name.size()), u.name)) {
                unit = &u;
                break;
            }
        }
        if (!unit)
            return std::nullopt;
        pos += unit->name.size();
        total += *number * unit->ns;
        any = true;
    }
    // The bound lies just below 2^63 (about 9.22e18), so both the rounding and the negation below
    // stay within int64.
    if (!any || total > 9.2e18)
        return std::nullopt;
    const auto ns = static_cast<std::int64_t>(std::llround(total));
    return negative ? -ns : ns;
}

std::optional<Cell> ParseValue(Type t, std::string_view text, std::string* textOut)
{
    if (t == Type::String) {
        const std::optional<std::string> s = ParseString(StripPrefix(text, {"STRING", "WSTRING"}));
        if (!s)
            return std::nullopt;
        if (textOut)
            *textOut = *s;
        // The cell is only a placeholder. The characters go to textOut, and the caller has to
        // store them and set a real index; with a null textOut the call merely checks the text.
        return IntCell(0);
    }
    if (t == Type::Time) {
        const std::optional<std::int64_t> d = ParseDuration(text);
        return d ? std::optional<Cell>(IntCell(*d)) : std::nullopt;
    }
    text = StripPrefix(text, {TypeName(t)});
    if (t == Type::Bool) {
        if (SameWord(text, "TRUE") || text == "1")
            return IntCell(1);
        if (SameWord(text, "FALSE") || text == "0")
            return IntCell(0);
        return std::nullopt;
    }
    if (IsReal(t)) {
        std::optional<double> r = ParseReal(text);
        // Reals may also be written as based integers: "16#FF" fails as a real and is then read as
        // 255.
        if (!r) {
            bool tooBig = false;
            const std::optional<std::int64_t> i = ParseInteger(text, tooBig);
            if (!i)
                return std::nullopt;
            r = static_cast<double>(*i);
        }
        if (t == Type::Real) {
            // Tested before the cast, since converting a double outside float's range is
            // undefined. The cast then rounds to single precision, as a cell of type REAL
            // requires.
            if (std::fabs(*r) > std::numeric_limits<float>::max())
                return std::nullopt;
            r = static_cast<float>(*r);
        }
        return RealCell(*r);
    }
    bool tooBig = false;
    const std::optional<std::int64_t> i = ParseInteger(text, tooBig);
    if (!i)
        return std::nullopt;
    const bool negative = !text.empty() && text[0] == '-';
    // Fits accepts everything for 64-bit types, so without this test -1 would pass for ULINT as
    // its largest value. "-0" is still taken as 0.
    if (!IsSigned(t) && negative && *i != 0)
        return std::nullopt;
    // Catches the wrap in ParseInteger: 9223372036854775808 for LINT arrives negative although no
    // minus was written.
    if (IsSigned(t) && BitsOf(t) == 64 && !negative && *i < 0)
        return std::nullopt;
    // Decides the narrower types: INT takes 32767 and refuses 32768.
    if (!Fits(t, *i))
        return std::nullopt;
    return IntCell(*i);
}

std::optional<Type> TypeOfWritten(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    if (SameWord(text, "TRUE") || SameWord(text, "FALSE"))
        return Type::Bool;
    if (text.front() == '\'' || text.front() == '"')
        return Type::String;
    if (ParseDuration(text) && text.find('#') != std::string_view::npos)
        return Type::Time;
    std::string digits = WithoutUnderscores(text);
    // The '#' test keeps hex digits out of the reals: "16#1E" contains an E but is an integer.
    if (digits.find_first_of(".eE") != std::string::npos && digits.find('#') == std::string::npos)
        return ParseReal(text) ? std::optional<Type>(Type::LReal) : std::nullopt;
    bool tooBig = false;
    if (ParseInteger(text, tooBig))
        return Type::DInt;
    if (ParseDuration(text))
        return Type::Time;
    return std::nullopt;
}

}  // namespace seqsim
