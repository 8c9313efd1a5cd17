/*
 * Judges by shape alone whether the body of a time or date literal is well formed, and tells from
 * the prefix which form applies. The body checks share small readers that work from a position in
 * the text and give up at the first mismatch; a body passes only when it is used up to its end. No
 * value is computed and no field is held to a range, so 25:61:00 passes as a time of day.
 */
#include "platform/seqcheck/Literals.h"

#include <array>
#include <cstddef>

#include "platform/seqcheck/Text.h"

namespace seqcheck {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads one or more digits (with single underscores between them) from
// `text` at `pos`.
bool Digits(std::string_view text, std::size_t& pos)
{
    if (pos >= text.size() || !IsDigit(text[pos]))
        return false;
    // An underscore is taken only when a digit follows it: 1_000 is read whole, while in 1_h the
    // reading stops before the underscore and the duration check then finds no unit there.
    while (pos < text.size() && (IsDigit(text[pos]) || (text[pos] == '_' && pos + 1 < text.size() && IsDigit(text[pos + 1]))))
        ++pos;
    return true;
}

bool IsUnit(std::string_view unit)
{
    static constexpr std::array<std::string_view, 7> kUnits = {"D", "H", "M", "S", "MS", "US", "NS"};
    for (std::string_view u : kUnits)
        if (SameName(u, unit))
            return true;
    return false;
}

// hh:mm:ss[.fff] from `pos` to the end of `text`.
bool TimeOfDayAt(std::string_view text, std::size_t pos)
{
    for (int part = 0; part < 3; ++part) {
        if (part > 0 && (pos >= text.size() || text[pos++] != ':'))
            return false;
        if (!Digits(text, pos))
            return false;
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        if (!Digits(text, pos))
            return false;
    }
    return pos == text.size();
}

// yyyy-mm-dd from `pos`; leaves `pos` after it.
bool DateAt(std::string_view text, std::size_t& pos)
{
    for (int part = 0; part < 3; ++part) {
        if (part > 0 && (pos >= text.size() || text[pos++] != '-'))
            return false;
        if (!Digits(text, pos))
            return false;
    }
    return true;
}

}  // namespace

PrefixKind KindOfPrefix(std::string_view p)
{
    if (SameName(p, "T") || SameName(p, "TIME") || SameName(p, "LT") || SameName(p, "LTIME"))
        return PrefixKind::Duration;
    if (SameName(p, "D") || SameName(p, "DATE") || SameName(p, "LD") || SameName(p, "LDATE"))
        return PrefixKind::Date;
    if (SameName(p, "TOD") || SameName(p, "TIME_OF_DAY") || SameName(p, "LTOD") || SameName(p, "LTIME_OF_DAY"))
        return PrefixKind::TimeOfDay;
    if (SameName(p, "DT") || SameName(p, "DATE_AND_TIME") || SameName(p, "LDT") || SameName(p, "LDATE_AND_TIME"))
        return PrefixKind::DateAndTime;
    return PrefixKind::None;
}

bool IsDurationBody(std::string_view body)
{
    std::size_t pos = 0;
    bool any = false;
    while (pos < body.size()) {
        if (!Digits(body, pos))
            return false;
        if (pos < body.size() && body[pos] == '.') {
            ++pos;
            if (!Digits(body, pos))
                return false;
        }
        // The whole run of letters is taken before the lookup, so 5ms is one MS and not M followed
        // by a stray s.
        const std::size_t unitStart = pos;
        while (pos < body.size() && ((body[pos] >= 'A' && body[pos] <= 'Z') || (body[pos] >= 'a' && body[pos] <= 'z')))
            ++pos;
        if (!IsUnit(body.substr(unitStart, pos - unitStart)))
            return false;
        any = true;
        if (pos < body.size() && body[pos] == '_')
            ++pos;
    }
    return any;
}

bool IsDateBody(std::string_view body)
{
    std::size_t pos = 0;
    return DateAt(body, pos) && pos == body.size();
}

bool IsTimeOfDayBody(std::string_view body) { return TimeOfDayAt(body, 0); }

bool IsDateAndTimeBody(std::string_view body)
{
    std::size_t pos = 0;
    // The operands must stay in this order: DateAt moves `pos` to the dash that the next ones
    // test. With a ten-character date that is position 10, and the time is read from 11.
    return DateAt(body, pos) && pos < body.size() && body[pos] == '-' && TimeOfDayAt(body, pos + 1);
}

}  // namespace seqcheck
