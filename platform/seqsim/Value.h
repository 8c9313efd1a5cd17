// The values a simulated program holds: the elementary types of the
// language and one 8-byte cell per elementary value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace seqsim {

enum class Type : std::uint8_t {
    Bool,
    SInt, Int, DInt, LInt,
    USInt, UInt, UDInt, ULInt,
    Byte, Word, DWord, LWord,
    Real, LReal,
    Time,    // nanoseconds, signed 64 bits (TIME and LTIME)
    String,  // the cell holds an index into the string store
};

// One elementary value. Integers of every width are held sign- or
// zero-extended in `i` (ULINT and LWORD as their bit pattern), REAL and
// LREAL in `r` (a REAL rounded to single precision after every operation),
// BOOL as 0 or 1.
union Cell {
    std::int64_t i;
    double r;
};
static_assert(sizeof(Cell) == 8);

inline Cell IntCell(std::int64_t v) { Cell c; c.i = v; return c; }
inline Cell RealCell(double v) { Cell c; c.r = v; return c; }

// Bits of each type, indexed by Type (0 for STRING).
inline constexpr std::uint8_t kTypeBits[] = {1, 8, 16, 32, 64, 8, 16, 32, 64, 8, 16, 32, 64, 32, 64, 64, 0};

constexpr bool IsInteger(Type t) { return t >= Type::SInt && t <= Type::LWord; }  // signed, unsigned, bit strings
constexpr bool IsSigned(Type t) { return t >= Type::SInt && t <= Type::LInt; }
constexpr bool IsBitString(Type t) { return t >= Type::Byte && t <= Type::LWord; }
constexpr bool IsReal(Type t) { return t == Type::Real || t == Type::LReal; }
constexpr int BitsOf(Type t) { return kTypeBits[static_cast<int>(t)]; }  // 1 for BOOL, 8 .. 64 for integers

// The range of an integer type of fewer than 64 bits.
constexpr std::int64_t MinOf(Type t) { return IsSigned(t) ? -(std::int64_t{1} << (BitsOf(t) - 1)) : 0; }
constexpr std::int64_t MaxOf(Type t)
{
    return IsSigned(t) ? (std::int64_t{1} << (BitsOf(t) - 1)) - 1 : (std::int64_t{1} << BitsOf(t)) - 1;
}

// True when `v` (a mathematical result held in int64) fits type `t`; every
// value fits a type of 64 bits and a type that is no integer.
constexpr bool Fits(Type t, std::int64_t v)
{
    if (!IsInteger(t) || BitsOf(t) == 64)
        return true;
    return v >= MinOf(t) && v <= MaxOf(t);
}

std::string_view TypeName(Type t);
// The type a type name means (letter case ignored); TIME and LTIME are Time.
std::optional<Type> TypeFromName(std::string_view name);

// A value as the trace and the messages show it: TRUE, 42, 1.5, T#1s500ms,
// 'text'.
std::string FormatValue(Type t, Cell c, const std::string* text = nullptr);

// A duration as the trace shows times: 0ms, 1s500ms, 2m, 1h30m.
std::string FormatDuration(std::int64_t nanoseconds);

// Reads a duration: T#5s, TIME#1m30s, 5s, 100ms, 2.5s (letter case
// ignored, '_' between parts allowed). Empty on malformed text or overflow.
std::optional<std::int64_t> ParseDuration(std::string_view text);

// Reads a value of type `t` as a user writes it (TRUE/FALSE/1/0 for BOOL,
// decimal or 16#..., 8#..., 2#... integers, reals, durations, 'strings').
// Empty when the text is not a value of that type or is out of its range.
std::optional<Cell> ParseValue(Type t, std::string_view text, std::string* textOut = nullptr);

// What a written value's type would be without a declared one: BOOL for
// TRUE/FALSE, TIME for durations, LREAL for reals, STRING for quoted text,
// DINT for integers; empty for anything else.
std::optional<Type> TypeOfWritten(std::string_view text);

}  // namespace seqsim
