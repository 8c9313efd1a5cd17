// What the parser finds in a text for the checks that follow it: scopes,
// declarations, the names the code uses, and the SFC elements.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace seqcheck {

struct Name {
    std::string_view text;
    int line = 0;
    int column = 0;
};

// A scope in which names resolve: 0 is the whole text (POUs, types, enum
// values, globals); each POU, method and SEQ block has its own.
struct Scope {
    int parent = -1;
    int group = -1;                // the group of the variables declared here
    bool hasDeclarations = false;  // the code declares variables here
    bool inherits = false;         // EXTENDS a base whose names may be elsewhere
};

enum class DeclKind { Variable, Pou, Type, EnumValue, Field, Action, Step, Transition, Other };

struct Declaration {
    Name name;
    DeclKind kind = DeclKind::Variable;
    int scope = -1;  // where the name resolves; -1 nowhere (struct fields)
    int group = -1;  // names of one group must differ; -1 not checked
};

// A name read or written by code: statements, conditions, associations.
struct Use {
    Name name;
    int scope = 0;
    bool write = false;
    bool callee = false;  // a called name or an associated action: not checked as a variable
};

struct Step {
    Name name;
    bool initial = false;
    int scope = 0;
};

// The steps of a transition are stepRefs[fromBegin, toBegin) and
// stepRefs[toBegin, toEnd).
struct Transition {
    std::size_t fromBegin = 0;
    std::size_t toBegin = 0;
    std::size_t toEnd = 0;
    int scope = 0;
};

struct Association {
    Name action;
    int scope = 0;
};

struct Facts {
    std::vector<Scope> scopes{Scope{-1, 0}};
    std::vector<Declaration> declarations;
    std::vector<Use> uses;
    std::vector<Step> steps;
    std::vector<Name> stepRefs;
    std::vector<Transition> transitions;
    std::vector<Association> associations;
    int groups = 1;  // group 0: the names of the whole text

    int NewScope(int parent)
    {
        scopes.push_back(Scope{parent, groups++});
        return static_cast<int>(scopes.size()) - 1;
    }
    int NewGroup() { return groups++; }
};

}  // namespace seqcheck
