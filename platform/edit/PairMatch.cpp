/*
 * Turns lines into lists of pairing tokens and counts nesting over them until the partner of one
 * token is met. FindPair reads the caret's line, picks the token there and hands it, with the
 * line's tokens, to FindPartner, which searches down from an opener and up from a closer. Each
 * further line is scanned separately from the lexical state the model gives for its start, so a
 * search need not begin at the top of the text.
 */
#include "platform/edit/PairMatch.h"

#include "platform/edit/SECEdit.h"
#include "platform/lexis/LineScanner.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace secedit {
namespace {

using Token = PairToken;

// The bracket kinds must stay below kFirstKeyword: TokenAtCaret tells brackets from keywords by
// that comparison alone.
enum Kinds { kParen, kSquare, kFirstKeyword = kFirstKeywordPair };

// The pair group a word belongs to as an opener or closer, if any.
bool KeywordOf(const lexis::Rules& rules, std::string_view word, Token& token)
{
    // The first group that knows the word wins, and its index gives the kind: a word of group 1
    // gets kind 2 + 1 = 3. The token's column and length are left to the caller.
    for (std::size_t group = 0; group < rules.pairs.size(); ++group) {
        const lexis::KeywordPair& pair = rules.pairs[group];
        const bool opens = std::any_of(pair.opens.begin(), pair.opens.end(),
                                       [&](std::string_view open) { return lexis::SameWord(word, open); });
        if (opens || lexis::SameWord(word, pair.close)) {
            token.kind = kFirstKeyword + static_cast<int>(group);
            token.open = opens;
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<PairToken> PairTokens(const SECEdit& model, int line, std::string_view text)
{
    std::vector<Token> tokens;
    const lexis::Rules& rules = model.LexRules();
    // The state at the line's start carries in whatever began on an earlier line, such as a block
    // comment, so words and brackets inside it are not taken for code.
    lexis::LineScanner scanner(rules, text, model.LexStateAt(line));
    for (lexis::Piece piece; scanner.Next(piece);) {
        Token token;
        token.col = static_cast<int>(piece.start);
        token.length = static_cast<int>(piece.length);
        if (piece.kind == lexis::Piece::Word) {
            if (KeywordOf(rules, text.substr(piece.start, piece.length), token))
                tokens.push_back(token);
        } else if (piece.kind == lexis::Piece::Symbol) {
            const char c = text[piece.start];
            if (c == '(' || c == ')' || c == '[' || c == ']')
                tokens.push_back({token.col, 1, c == '(' || c == ')' ? kParen : kSquare, c == '(' || c == '['});
        }
    }
    return tokens;
}

namespace {

// The token the caret stands on, or null.
const Token* TokenAtCaret(const std::vector<Token>& tokens, int col)
{
    // Brackets are compared by their exact column, keywords by their whole extent. With the caret
    // at column 2 of "IF(" the bracket wins although the caret also touches IF; at column 1 of
    // ")IF" the keyword wins over the bracket before it.
    const auto bracketAt = [&](int c) -> const Token* {
        for (const Token& token : tokens)
            if (token.kind < kFirstKeyword && token.col == c)
                return &token;
        return nullptr;
    };
    if (const Token* token = bracketAt(col))
        return token;
    for (const Token& token : tokens)
        if (token.kind >= kFirstKeyword && token.col <= col && col <= token.col + token.length)
            return &token;
    return bracketAt(col - 1);
}

// Counts the nesting of `kind` through tokens met in search order; answers
// whether the partner is among them.
bool Meet(const Token& token, int kind, bool forward, int& depth)
{
    // Tokens of another kind are passed over, so in "( [ )" the unclosed square bracket does not
    // keep the parentheses from matching.
    if (token.kind != kind)
        return false;
    // A token facing the way of the search nests deeper, one facing back closes a level. From the
    // first bracket of "((a))", depth starts at 1 and goes 2, 1, 0, which makes the last bracket
    // the partner.
    depth += token.open == forward ? 1 : -1;
    return depth == 0;
}

// Walks the lines a search may read, stopping at the bounds.
class Budget {
public:
    Budget(int maxLines, long long maxBytes) : m_maxLines(maxLines), m_maxBytes(maxBytes) {}
    bool Take(int bytes)
    {
        // The line is counted before the test, so the one that exceeds a bound is refused
        // unsearched: with maxLines 2000 the 2000th line is still read and the 2001st ends the
        // search.
        ++m_lines;
        m_bytes += bytes;
        return m_lines <= m_maxLines && m_bytes <= m_maxBytes;
    }

private:
    int m_maxLines;
    long long m_maxBytes;
    int m_lines = 0;
    long long m_bytes = 0;
};

std::optional<PairSpan> SearchForward(const SECEdit& model, int line, const std::vector<Token>& first,
                                      const Token& from, Budget budget)
{
    int depth = 1;
    for (const Token& token : first)
        if (token.col > from.col && Meet(token, from.kind, true, depth))
            return PairSpan{{line, token.col}, token.length};
    std::string text;
    for (int l = line + 1; l < model.GetLineCount(); ++l) {
        model.GetTextBlock(text, l, 0, -1, -1);
        if (!budget.Take(static_cast<int>(text.size())))
            return std::nullopt;
        for (const Token& token : PairTokens(model, l, text))
            if (Meet(token, from.kind, true, depth))
                return PairSpan{{l, token.col}, token.length};
    }
    return std::nullopt;
}

std::optional<PairSpan> SearchBackward(const SECEdit& model, int line, const std::vector<Token>& first,
                                       const Token& from, Budget budget)
{
    int depth = 1;
    // Walking in reverse relies on the tokens standing in ascending column order; otherwise the
    // nesting would be counted in the wrong sequence.
    for (auto it = first.rbegin(); it != first.rend(); ++it)
        if (it->col < from.col && Meet(*it, from.kind, false, depth))
            return PairSpan{{line, it->col}, it->length};
    std::string text;
    for (int l = line - 1; l >= 0; --l) {
        model.GetTextBlock(text, l, 0, -1, -1);
        if (!budget.Take(static_cast<int>(text.size())))
            return std::nullopt;
        const std::vector<Token> previous = PairTokens(model, l, text);
        for (auto it = previous.rbegin(); it != previous.rend(); ++it)
            if (Meet(*it, from.kind, false, depth))
                return PairSpan{{l, it->col}, it->length};
    }
    return std::nullopt;
}

} // namespace

std::optional<PairSpan> FindPartner(const SECEdit& model, int line, const std::vector<PairToken>& tokens,
                                    const PairToken& from, int maxLines, long long maxBytes)
{
    const Budget budget(maxLines, maxBytes);
    return from.open ? SearchForward(model, line, tokens, from, budget)
                     : SearchBackward(model, line, tokens, from, budget);
}

std::optional<PairMatch> FindPair(const SECEdit& model, SECEditLineCol caret)
{
    std::string text;
    // Fails only when the caret's line lies outside the text; an empty line succeeds and simply
    // yields no tokens.
    if (!model.GetTextBlock(text, caret.nLine, 0, -1, -1))
        return std::nullopt;
    const std::vector<Token> tokens = PairTokens(model, caret.nLine, text);
    const Token* at = TokenAtCaret(tokens, caret.nCol);
    if (!at)
        return std::nullopt;
    const std::optional<PairSpan> partner = FindPartner(model, caret.nLine, tokens, *at, kMaxPairLines, kMaxPairBytes);
    if (!partner)
        return std::nullopt;
    return PairMatch{{{caret.nLine, at->col}, at->length}, *partner};
}

} // namespace secedit
