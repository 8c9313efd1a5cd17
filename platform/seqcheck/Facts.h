// What the parser finds in a text for the checks that follow it: scopes,
// declarations, the names the code uses, and the SFC elements.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/seqcheck/Symbols.h"

namespace seqcheck {

// A name read or written by code: statements, conditions, associations.
struct Use {
    Name name;
    int scope = 0;
    bool write = false;
    bool callee = false;  // a called name or an associated action: not checked as a variable
    bool dotted = false;  // a '.' follows: in a SEQ block, possibly a tag of the configuration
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

inline constexpr std::size_t kNoUse = static_cast<std::size_t>(-1);

struct Association {
    Name action;
    int scope = 0;
    std::size_t step = static_cast<std::size_t>(-1);  // index into steps: the step that holds it
    std::size_t use = kNoUse;                         // index into uses: its action's name
};

// A use the name checks did not look up (a call, a name where nothing is
// declared, EN and ENO).
inline constexpr int kNotLookedUp = -2;

struct Facts {
    std::vector<Scope> scopes = std::vector<Scope>(1);  // scope 0: the whole text
    std::vector<Symbol> declarations;
    std::vector<Use> uses;
    std::vector<Step> steps;
    std::vector<Name> stepRefs;
    std::vector<Transition> transitions;
    std::vector<Association> associations;
    int groups = 1;  // group 0: the names of the whole text
    // Per use, written by the name checks: the symbol its name means in its
    // scope (SymbolTable::Lookup), -1 for none, or kNotLookedUp. The later
    // passes read it instead of looking the name up again.
    std::vector<int> useSymbols;

    // Empties every table and keeps its memory, for the next text.
    void Clear()
    {
        scopes.clear();
        scopes.emplace_back();
        declarations.clear();
        uses.clear();
        steps.clear();
        stepRefs.clear();
        transitions.clear();
        associations.clear();
        useSymbols.clear();
        groups = 1;
    }

    int NewScope(int parent, ScopeKind kind = ScopeKind::Pou)
    {
        Scope scope;
        scope.parent = parent;
        scope.group = groups++;
        scope.kind = kind;
        scopes.push_back(scope);
        return static_cast<int>(scopes.size()) - 1;
    }
    int NewGroup() { return groups++; }
};

}  // namespace seqcheck
