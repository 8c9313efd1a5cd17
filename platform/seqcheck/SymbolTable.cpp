/*
 * Keeps the scopes and symbols of a text and answers which symbol a name means and which scope
 * holds an offset. Rebuild derives the name index, the first-of-name flags and the per-scope lists
 * from the two vectors, and the queries read only what it derived. Symbols with a negative scope
 * stay in m_symbols but enter neither index nor lists.
 */
#include <algorithm>

#include "platform/seqcheck/Symbols.h"

namespace seqcheck {

SymbolTable::SymbolTable(std::vector<Scope> scopes, std::vector<Symbol> symbols)
{
    Rebuild(std::move(scopes), std::move(symbols));
}

void SymbolTable::Release(std::vector<Scope>& scopes, std::vector<Symbol>& symbols)
{
    scopes.swap(m_scopes);
    symbols.swap(m_symbols);
    // Scope 0 stays present, but the index and offsets keep their old contents, so Rebuild must
    // run before the next lookup.
    m_scopes.assign(1, Scope{});
    m_symbols.clear();
}

void SymbolTable::Rebuild(std::vector<Scope> scopes, std::vector<Symbol> symbols)
{
    m_scopes = std::move(scopes);
    m_symbols = std::move(symbols);
    m_index.Clear(m_symbols.size());
    m_firstInScope.assign(m_scopes.size() + 1, 0);
    m_first.assign(m_symbols.size(), false);
    for (std::size_t i = 0; i < m_symbols.size(); ++i) {
        const Symbol& s = m_symbols[i];
        if (s.scope < 0)
            continue;
        m_first[i] = m_index.Insert(s.scope, s.name.text, i).second;
        // Counts go one place to the right so that the sums below become start positions: scopes
        // with 2, 0 and 1 symbols give 0, 2, 2, 3, and scope 1 is empty.
        ++m_firstInScope[static_cast<std::size_t>(s.scope) + 1];
    }
    for (std::size_t i = 1; i < m_firstInScope.size(); ++i)
        m_firstInScope[i] += m_firstInScope[i - 1];
    m_byScope.resize(m_firstInScope.back());
    // A copy serves as write cursors, since m_firstInScope must keep the starts; ascending i keeps
    // text order within a scope.
    std::vector<std::uint32_t> fill(m_firstInScope.begin(), m_firstInScope.end() - 1);
    for (std::size_t i = 0; i < m_symbols.size(); ++i)
        if (m_symbols[i].scope >= 0)
            m_byScope[fill[static_cast<std::size_t>(m_symbols[i].scope)]++] = static_cast<std::uint32_t>(i);
}

int SymbolTable::Find(int scope, std::string_view name) const
{
    const std::size_t* found = m_index.Find(scope, name);
    return found != nullptr ? static_cast<int>(*found) : -1;
}

int SymbolTable::Lookup(int scope, std::string_view name) const
{
    const std::size_t hash = NameHash{}(name);
    for (int s = scope; s >= 0; s = m_scopes[static_cast<std::size_t>(s)].parent) {
        const auto i = static_cast<std::size_t>(s);
        if (m_firstInScope[i] == m_firstInScope[i + 1])
            continue;  // declares nothing (an ACTION, most methods)
        if (const std::size_t* found = m_index.Find(s, name, hash))
            return static_cast<int>(*found);
    }
    return -1;
}

std::span<const std::uint32_t> SymbolTable::InScope(int scope) const
{
    const auto s = static_cast<std::size_t>(scope);
    return {m_byScope.data() + m_firstInScope[s], m_firstInScope[s + 1] - m_firstInScope[s]};
}

// Scopes are numbered in the order their text begins, and a scope's text
// lies inside its parent's.
int SymbolTable::ScopeAt(std::size_t offset) const
{
    // Finds the last scope that begins at or before the offset, then climbs while it ends too
    // early. With scope 1 at 10 to 90 and its child 2 at 50 to 55, offset 60 starts at 2 and ends
    // at 1.
    const auto after = std::upper_bound(m_scopes.begin() + 1, m_scopes.end(), offset,
                                        [](std::size_t o, const Scope& s) { return o < s.begin; });
    int scope = static_cast<int>(after - m_scopes.begin()) - 1;
    while (scope > 0 && !(offset >= ScopeOf(scope).begin && offset < ScopeOf(scope).end))
        scope = ScopeOf(scope).parent;
    return std::max(scope, 0);
}

}  // namespace seqcheck
