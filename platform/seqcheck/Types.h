// The types of a checked text: the elementary types, the untyped literals
// that take their type from where they stand, and the types the text
// declares (arrays, structures, enumerations, subranges, references,
// function block types). Ids below kFirstDerived are the same in every
// text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/seqcheck/SyntaxTree.h"

namespace seqcheck {

enum class TypeKind : std::uint8_t {
    Unknown,  // not known here (a configuration's tag, a type from elsewhere): never a type fault
    Bool,
    SInt, Int, DInt, LInt, USInt, UInt, UDInt, ULInt,
    Byte, Word, DWord, LWord,
    Real, LReal,
    Time, LTime, Date, LDate, Tod, LTod, Dt, Ldt,
    String, WString, Char, WChar,
    IntLiteral,   // an integer literal without a type prefix: any integer, bit string or real type
    RealLiteral,  // a real literal without a type prefix: REAL or LREAL
    Void,         // no value: a function block call, a function without a result
    Null,         // NULL: any reference
    Step,         // an SFC step: .X is BOOL, .T is TIME
    Array, Struct, Enum, Subrange, Ref, FunctionBlock,
};

using TypeId = std::uint32_t;
inline constexpr TypeId kUnknownType = 0;
inline constexpr TypeId kFirstDerived = static_cast<TypeId>(TypeKind::Array);

constexpr TypeId Elementary(TypeKind kind) { return static_cast<TypeId>(kind); }

struct ArrayDim {
    std::int64_t low = 0;
    std::int64_t high = 0;
    bool known = false;  // both bounds are constants
};

struct Type {
    TypeKind kind = TypeKind::Unknown;
    TypeId base = kUnknownType;   // array element, subrange base, referenced type
    NodeId node = kNoNode;        // StructType, EnumType, ArrayType or Pou node that defines it
    int symbol = -1;              // the TYPE or POU symbol that names it; -1 for an anonymous type
    int scope = -1;               // function blocks: the scope of their members
    int standard = -1;            // standard function blocks: their index in the library table
    std::uint32_t firstDim = 0;   // arrays: dims[firstDim, firstDim + dimCount)
    std::uint32_t dimCount = 0;
    std::int64_t low = 0;         // subranges
    std::int64_t high = 0;
    std::string_view name;        // the declared name; empty for an anonymous type
};

class TypeTable {
public:
    TypeTable();

    const Type& operator[](TypeId id) const { return m_types[id]; }
    TypeKind KindOf(TypeId id) const { return m_types[id].kind; }
    std::size_t Size() const { return m_types.size(); }
    const std::vector<ArrayDim>& Dims() const { return m_dims; }

    // The type as messages name it: "INT", "Color", "ARRAY [0..9] OF REAL", "TON".
    std::string Name(TypeId id) const;

    TypeId Add(const Type& type);
    std::uint32_t AddDim(const ArrayDim& dim);
    Type& At(TypeId id) { return m_types[id]; }

private:
    std::vector<Type> m_types;
    std::vector<ArrayDim> m_dims;
};

// The elementary type a name spells (letter case ignored), or kUnknownType.
TypeId ElementaryByName(std::string_view name);

// The generic families of the standard.
enum class Family : std::uint8_t {
    Any, AnyElementary, AnyMagnitude, AnyNum, AnyReal, AnyInt, AnyUnsigned, AnySigned, AnyBit, AnyString,
    AnyDate, AnyDuration, AnyChars,
};

// True when a value of `kind` belongs to `family`; untyped literals belong
// to every family one of their types does.
bool InFamily(TypeKind kind, Family family);

// True when `kind` is an integer type, a bit string, a real type, ...
bool IsInteger(TypeKind kind);
bool IsBitString(TypeKind kind);  // BOOL included
bool IsReal(TypeKind kind);
bool IsNumeric(TypeKind kind);    // integers, reals, the untyped literals
bool IsDuration(TypeKind kind);
bool IsElementaryKind(TypeKind kind);

// The implicit conversions: true when a value of `from` may be stored in
// `to` without a conversion function (the same type, or a widening that
// loses no value: SINT to INT to DINT to LINT, REAL to LREAL, ...).
bool Widens(TypeKind from, TypeKind to);

}  // namespace seqcheck
