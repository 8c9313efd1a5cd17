// The standard functions and function blocks, declared in one table with
// their generic signatures and their parameters' names and types.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/seqcheck/Types.h"

namespace seqcheck {

enum class ParamDir : std::uint8_t { In, Out, InOut };

// A parameter's type: an elementary type, a generic family, or the
// function's generic type T (every T of one call is one type).
struct ParamType {
    TypeKind kind = TypeKind::Unknown;  // the elementary type, when not generic
    bool generic = false;               // T
    bool family = false;                // any member of `of`
    Family of = Family::Any;
};

struct StandardParam {
    std::string_view name;
    ParamType type;
    ParamDir dir = ParamDir::In;
};

struct StandardFunction {
    std::string_view name;
    Family generic = Family::Any;  // what T may be
    ParamType result;              // kind Void for none
    std::span<const StandardParam> params;
    bool extensible = false;       // the last input repeats: ADD(a, b, c, ...)
};

struct StandardFunctionBlock {
    std::string_view name;
    std::span<const StandardParam> params;  // inputs, then outputs
};

// The standard function named `name` (letter case ignored), or nullptr.
// The conversions (INT_TO_REAL, TO_DINT, ...) are made from their names.
std::optional<StandardFunction> FindStandardFunction(std::string_view name);

// The standard function block type named `name`, or -1.
int FindStandardFunctionBlock(std::string_view name);
const StandardFunctionBlock& StandardFunctionBlockAt(int index);

std::span<const StandardFunction> StandardFunctions();
std::span<const StandardFunctionBlock> StandardFunctionBlocks();

}  // namespace seqcheck
