/*
 * Keeps the types of a checked text and answers what the checks ask about them: how a type is
 * written in a message, which generic family it belongs to, and whether a value converts without a
 * function. Elementary types and literals sit at ids equal to their TypeKind, so an id below
 * kFirstDerived serves as a kind and as an index into the names; declared types are appended
 * behind them. Several predicates test ranges of TypeKind, so the order of its enumerators is part
 * of the logic.
 */
#include "platform/seqcheck/Types.h"

#include <array>

#include "platform/seqcheck/Text.h"

namespace seqcheck {
namespace {

// The names of the kinds up to Step, as the language spells them.
constexpr std::array<std::string_view, kFirstDerived> kNames = {
    "?", "BOOL", "SINT", "INT", "DINT", "LINT", "USINT", "UINT", "UDINT", "ULINT", "BYTE", "WORD", "DWORD", "LWORD",
    "REAL", "LREAL", "TIME", "LTIME", "DATE", "LDATE", "TIME_OF_DAY", "LTIME_OF_DAY", "DATE_AND_TIME",
    "LDATE_AND_TIME", "STRING", "WSTRING", "CHAR", "WCHAR", "an integer literal", "a real literal", "no value",
    "NULL", "a step",
};

struct Alias {
    std::string_view name;
    TypeKind kind;
};

// Short spellings that ElementaryByName accepts besides the full ones. Name does not print them: a
// variable declared as TOD is reported as TIME_OF_DAY.
constexpr std::array<Alias, 6> kAliases = {{
    {"TOD", TypeKind::Tod}, {"LTOD", TypeKind::LTod}, {"DT", TypeKind::Dt}, {"LDT", TypeKind::Ldt},
    {"LD", TypeKind::LDate}, {"LT", TypeKind::LTime},
}};

// Bits of an integer or bit string type, and whether it is signed.
int Width(TypeKind k)
{
    switch (k) {
    case TypeKind::Bool: return 1;
    case TypeKind::SInt: case TypeKind::USInt: case TypeKind::Byte: return 8;
    case TypeKind::Int: case TypeKind::UInt: case TypeKind::Word: return 16;
    case TypeKind::DInt: case TypeKind::UDInt: case TypeKind::DWord: return 32;
    case TypeKind::LInt: case TypeKind::ULInt: case TypeKind::LWord: return 64;
    default: return 0;
    }
}

bool IsSigned(TypeKind k) { return k >= TypeKind::SInt && k <= TypeKind::LInt; }
bool IsUnsigned(TypeKind k) { return k >= TypeKind::USInt && k <= TypeKind::ULInt; }

}  // namespace

TypeTable::TypeTable()
{
    // Fills the fixed ids first, so that m_types[Elementary(k)].kind == k holds before the first
    // Add.
    m_types.resize(kFirstDerived);
    for (TypeId id = 0; id < kFirstDerived; ++id)
        m_types[id].kind = static_cast<TypeKind>(id);
}

TypeId TypeTable::Add(const Type& type)
{
    // May move the stored types: a reference taken from operator[] or At does not survive this
    // call, while the id stays valid.
    m_types.push_back(type);
    return static_cast<TypeId>(m_types.size() - 1);
}

std::uint32_t TypeTable::AddDim(const ArrayDim& dim)
{
    // An array finds its dimensions as one run from firstDim, so they must be added one after
    // another, with no other array's in between.
    m_dims.push_back(dim);
    return static_cast<std::uint32_t>(m_dims.size() - 1);
}

std::string TypeTable::Name(TypeId id) const
{
    const Type& t = m_types[id];
    if (id < kFirstDerived)
        return std::string(kNames[id]);
    if (!t.name.empty())
        return std::string(t.name);
    switch (t.kind) {
    case TypeKind::Array: {
        std::string out = "ARRAY [";
        for (std::uint32_t d = 0; d < t.dimCount; ++d) {
            const ArrayDim& dim = m_dims[t.firstDim + d];
            out += (d > 0 ? ", " : "")
                   + (dim.known ? std::to_string(dim.low) + ".." + std::to_string(dim.high) : std::string("*"));
        }
        return out + "] OF " + Name(t.base);
    }
    case TypeKind::Ref: return "REF_TO " + Name(t.base);
    case TypeKind::Subrange: return Name(t.base) + " (" + std::to_string(t.low) + ".." + std::to_string(t.high) + ")";
    case TypeKind::Struct: return "STRUCT";
    case TypeKind::Enum: return "an enumeration";
    default: return "?";
    }
}

TypeId ElementaryByName(std::string_view name)
{
    // Quick way out: the shortest accepted names have 2 letters (DT), the longest has 14
    // (LDATE_AND_TIME).
    if (name.size() < 2 || name.size() > 14)
        return kUnknownType;
    // Starts at 1 and stops at WCHAR, so that the message texts in kNames, such as "?" and "a
    // step", are not matched as type names.
    for (TypeId id = 1; id <= Elementary(TypeKind::WChar); ++id)
        if (SameName(kNames[id], name))
            return id;
    for (const Alias& a : kAliases)
        if (SameName(a.name, name))
            return Elementary(a.kind);
    return kUnknownType;
}

bool IsInteger(TypeKind k) { return (k >= TypeKind::SInt && k <= TypeKind::ULInt) || k == TypeKind::IntLiteral; }
bool IsBitString(TypeKind k) { return k == TypeKind::Bool || (k >= TypeKind::Byte && k <= TypeKind::LWord); }
bool IsReal(TypeKind k) { return k == TypeKind::Real || k == TypeKind::LReal || k == TypeKind::RealLiteral; }
bool IsNumeric(TypeKind k) { return IsInteger(k) || IsReal(k); }
bool IsDuration(TypeKind k) { return k == TypeKind::Time || k == TypeKind::LTime; }
bool IsElementaryKind(TypeKind k) { return k >= TypeKind::Bool && k <= TypeKind::RealLiteral; }

bool InFamily(TypeKind k, Family f)
{
    if (k == TypeKind::Unknown)
        return true;
    switch (f) {
    case Family::Any: return k != TypeKind::Void;
    case Family::AnyElementary: return IsElementaryKind(k);
    case Family::AnyMagnitude: return IsNumeric(k) || IsDuration(k);
    case Family::AnyNum: return IsNumeric(k);
    case Family::AnyReal: return IsReal(k) || k == TypeKind::IntLiteral;
    case Family::AnyInt: return IsInteger(k);
    case Family::AnyUnsigned: return IsUnsigned(k) || k == TypeKind::IntLiteral;
    case Family::AnySigned: return IsSigned(k) || k == TypeKind::IntLiteral;
    case Family::AnyBit: return IsBitString(k) || k == TypeKind::IntLiteral;
    case Family::AnyString: return k == TypeKind::String || k == TypeKind::WString;
    case Family::AnyChars: return k >= TypeKind::String && k <= TypeKind::WChar;
    case Family::AnyDate: return k >= TypeKind::Date && k <= TypeKind::Ldt;
    case Family::AnyDuration: return IsDuration(k);
    }
    return false;
}

// Looks at kinds only: two different ARRAY types count as the same here, and an unknown type
// passes on either side.
bool Widens(TypeKind from, TypeKind to)
{
    if (from == to || from == TypeKind::Unknown || to == TypeKind::Unknown)
        return true;
    // The value of the literal is not looked at, only whether the type can take an integer. BOOL
    // is left out, so 1 does not pass as TRUE.
    if (from == TypeKind::IntLiteral)
        return IsInteger(to) || IsReal(to) || (IsBitString(to) && to != TypeKind::Bool);
    if (from == TypeKind::RealLiteral)
        return IsReal(to);
    const int wf = Width(from);
    const int wt = Width(to);
    if (IsSigned(from) && IsSigned(to))
        return wf < wt;
    // An unsigned value fits a signed type only if that type is wider: USINT (0..255) goes into
    // INT, UINT (0..65535) does not.
    if (IsUnsigned(from) && (IsUnsigned(to) || IsSigned(to)))
        return wf < wt;
    if (IsBitString(from) && from != TypeKind::Bool && IsBitString(to) && to != TypeKind::Bool)
        return wf < wt;
    // LREAL holds 53 significant bits and REAL 24, so integers of up to 32 and 16 bits convert
    // exactly; a DINT put into a REAL could lose digits.
    if (to == TypeKind::LReal)
        return from == TypeKind::Real || ((IsSigned(from) || IsUnsigned(from)) && wf <= 32);
    if (to == TypeKind::Real)
        return (IsSigned(from) || IsUnsigned(from)) && wf <= 16;
    switch (to) {
    case TypeKind::LTime: return from == TypeKind::Time;
    case TypeKind::LDate: return from == TypeKind::Date;
    case TypeKind::LTod: return from == TypeKind::Tod;
    case TypeKind::Ldt: return from == TypeKind::Dt;
    case TypeKind::String: return from == TypeKind::Char;
    case TypeKind::WString: return from == TypeKind::WChar;
    default: return false;
    }
}

}  // namespace seqcheck
