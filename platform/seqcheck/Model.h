// The semantic model of a checked text: its syntax tree, its symbol table
// and its diagnostics. The completion, hover, definition and simulation of
// the editor read it; the checks are made over it.
#pragma once

#include <string_view>
#include <vector>

#include "platform/seqcheck/Check.h"
#include "platform/seqcheck/Facts.h"
#include "platform/seqcheck/Symbols.h"
#include "platform/seqcheck/SyntaxTree.h"
#include "platform/seqcheck/Types.h"

namespace seqcheck {

struct Model {
    SyntaxTree tree;
    SymbolTable symbols;
    TypeTable types;
    std::vector<TypeId> symbolTypes;  // per symbol: its type (variables, fields, types, POUs, enumeration values)
    std::vector<TypeId> nodeTypes;    // per node: the type of an expression node, kUnknownType elsewhere
    std::vector<Diagnostic> diagnostics;  // as Check gives them
    // The parser's tables, kept by RebuildModel so that the next rebuild
    // fills the same memory; empty after BuildModel, not for reading.
    Facts scratch;
};

// The model of `text`, which must outlive it (names and spans point into
// it): one pass over the text, linear in its length.
Model BuildModel(std::string_view text, Mode mode, const CheckOptions& options = {});

// The same into `model`, whose memory is kept and reused: a text checked
// again and again (the editor's live check) pays for its tables once
// instead of on every check (at a million lines, the operating system's
// zeroing of fresh pages is a sixth of a check).
void RebuildModel(std::string_view text, Mode mode, const CheckOptions& options, Model& model);

}  // namespace seqcheck
