// The pieces the model's queries share: words at a place, what a name or a
// chain "a.b.c" means there, the text of a symbol's type and kind, and
// which scope holds the parameters of a call.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/seqcheck/Model.h"
#include "platform/seqcheck/Navigation.h"
#include "platform/seqcheck/NavigationSignature.h"
#include "platform/seqcheck/StandardLibrary.h"

namespace seqcheck::nav {

// Where the identifier that holds or ends at `offset` starts and ends.
std::size_t WordStart(std::string_view text, std::size_t offset);
std::size_t WordEnd(std::string_view text, std::size_t offset);

TypeId TypeOfSymbol(const Model& model, int symbol);

// What a value of `type` calls `name` after a '.', or -1.
int MemberOf(const Model& model, std::string_view text, TypeId type, std::string_view name);

// Arrays, references and subranges stand for what they hold.
TypeId Through(const Model& model, TypeId type);

// The symbol and type that the chain ending before a '.' at `dot` stands for.
struct Resolved {
    int symbol = -1;
    TypeId type = kUnknownType;
};
Resolved ResolveChain(const Model& model, std::string_view text, std::size_t dot);

// The symbol the identifier text[start, end) means where it stands, read
// from the text alone (a formal parameter's name is not told apart).
int SymbolOfWord(const Model& model, std::string_view text, std::size_t start, std::size_t end);

std::string TypeText(const Model& model, std::string_view text, const Symbol& symbol, int index);
std::string KindWord(const Model& model, const Symbol& symbol);
std::string ParamText(const Model& model, const StandardParam& param);
bool StartsWith(std::string_view word, std::string_view prefix);

// What a call's callee is: a user function or function block (the scope of
// its parameters), a standard function block or a standard function.
struct Callee {
    std::string name;            // as the code spells the callee's type or function
    int scope = -1;              // user POU: the scope of its parameters
    int pou = -1;                // user POU: its symbol
    int standardBlock = -1;      // standard function block: its index
    bool standardFunction = false;
};
// The callee whose name ends just before the '(' at `paren`.
Callee CalleeBefore(const Model& model, std::string_view text, std::size_t paren);

// The symbol a formal argument's name `name` (in F(name := ...) or
// F(name => ...)) stands for, or -1.
int ParameterOf(const Model& model, const Callee& callee, std::string_view name);

// The parameter list of a callee (see SignatureAt), or none.
std::optional<Signature> SignatureOf(const Model& model, std::string_view text, const Callee& callee);

// The statement and SFC element skeletons, their inner lines indented one
// step more than `indent` (the leading blanks of the place's line).
std::vector<Completion> Skeletons(std::string_view indent);

}  // namespace seqcheck::nav
