/*
 * Finds the partner of the bracket or block keyword at the caret. FindPair cuts the caret's line
 * into tokens, picks the one at the caret, and searches down from an opening token or up from a
 * closing one, counting nested tokens of the same kind. Tokenise leaves out comments and strings;
 * as it reads the caret's line without knowing the comment state there, both searches carry that
 * state from line to line.
 */
#include "platform/edit/PairMatch.h"

#include "platform/edit/SECEdit.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace secedit {
namespace {

// A bracket or block keyword on a line: the kind of pair it belongs to, and
// whether it opens or closes one.
struct Token {
    int col = 0;
    int length = 0;
    int kind = 0;
    bool open = false;
};

struct Keyword {
    std::string_view word;
    int kind;
    bool open;
};

// The brackets come before kFirstKeyword, so a kind below it means a bracket. Keyword kinds count
// up from it, from IF with 2 to ACTION with 9.
enum Kinds { kParen, kSquare, kFirstKeyword };

// The words must be in upper case, as SameWord raises only the text. STEP and INITIAL_STEP share a
// kind, so END_STEP closes either.
constexpr std::array kKeywords{
    Keyword{"IF", kFirstKeyword, true},           Keyword{"END_IF", kFirstKeyword, false},
    Keyword{"CASE", kFirstKeyword + 1, true},     Keyword{"END_CASE", kFirstKeyword + 1, false},
    Keyword{"FOR", kFirstKeyword + 2, true},      Keyword{"END_FOR", kFirstKeyword + 2, false},
    Keyword{"WHILE", kFirstKeyword + 3, true},    Keyword{"END_WHILE", kFirstKeyword + 3, false},
    Keyword{"REPEAT", kFirstKeyword + 4, true},   Keyword{"END_REPEAT", kFirstKeyword + 4, false},
    Keyword{"STEP", kFirstKeyword + 5, true},     Keyword{"INITIAL_STEP", kFirstKeyword + 5, true},
    Keyword{"END_STEP", kFirstKeyword + 5, false}, Keyword{"TRANSITION", kFirstKeyword + 6, true},
    Keyword{"END_TRANSITION", kFirstKeyword + 6, false}, Keyword{"ACTION", kFirstKeyword + 7, true},
    Keyword{"END_ACTION", kFirstKeyword + 7, false},
};

bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool SameWord(std::string_view text, std::string_view upper)
{
    return text.size() == upper.size() && std::equal(text.begin(), text.end(), upper.begin(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) == b;
           });
}

const Keyword* KeywordOf(std::string_view word)
{
    for (const Keyword& keyword : kKeywords)
        if (SameWord(word, keyword.word))
            return &keyword;
    return nullptr;
}

// The tokens of one line, which begins outside a comment. `inComment` tells
// on return whether a block comment runs on into the next line; `closes`
// whether the line ends a comment begun on an earlier line (the tokens
// before that end are dropped).
struct LineTokens {
    std::vector<Token> tokens;
    bool inComment = false;
    bool closes = false;
};

// Read as starting outside a comment, "END_IF *) IF a (* b" first gives END_IF, drops it at the
// "*)", keeps IF, and returns with both closes and inComment set.
LineTokens Tokenise(std::string_view text, bool inComment)
{
    LineTokens out;
    out.inComment = inComment;
    const int length = static_cast<int>(text.size());
    int i = 0;
    const auto at = [&](int k) { return k < length ? text[static_cast<std::size_t>(k)] : '\0'; };
    while (i < length) {
        const char c = text[static_cast<std::size_t>(i)];
        if (out.inComment) {
            if (c == '*' && at(i + 1) == ')') {
                out.inComment = false;
                i += 2;
                continue;
            }
            ++i;
            continue;
        }
        if (c == '*' && at(i + 1) == ')') {
            // Only a comment begun before this line ends here.
            out.tokens.clear();
            out.closes = true;
            i += 2;
            continue;
        }
        if (c == '(' && at(i + 1) == '*') {
            out.inComment = true;
            i += 2;
            continue;
        }
        if (c == '/' && at(i + 1) == '/')
            break;
        if (c == '\'' || c == '"') {
            // A "$" takes the next character with it: in 'a$'(' the scan steps over the quote at 3
            // and stops at the one at 5, so the bracket gives no token. An unclosed string ends
            // with the line.
            for (++i; i < length && text[static_cast<std::size_t>(i)] != c; ++i)
                if (text[static_cast<std::size_t>(i)] == '$')
                    ++i;
            ++i;
            continue;
        }
        if (c == '(' || c == ')' || c == '[' || c == ']') {
            out.tokens.push_back({i, 1, c == '(' || c == ')' ? kParen : kSquare, c == '(' || c == '['});
            ++i;
            continue;
        }
        if (IsWordChar(c)) {
            const int start = i;
            // The whole run of word characters is taken before the lookup, so END_IF is not read
            // as IF and a name such as IF_1 gives no token.
            while (i < length && IsWordChar(text[static_cast<std::size_t>(i)]))
                ++i;
            if (const Keyword* keyword = KeywordOf(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start))))
                out.tokens.push_back({start, i - start, keyword->kind, keyword->open});
            continue;
        }
        ++i;
    }
    return out;
}

// The token the caret stands on, or null.
const Token* TokenAtCaret(const std::vector<Token>& tokens, int col)
{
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
    if (token.kind != kind)
        return false;
    depth += token.open == forward ? 1 : -1;
    return depth == 0;
}

// Walks the lines a search may read, stopping at the bounds.
class Budget {
public:
    // A line that reaches a bound exactly is still searched; the first to pass one ends the
    // search. The caret's own line is not counted.
    bool Take(int bytes)
    {
        ++m_lines;
        m_bytes += bytes;
        return m_lines <= kMaxPairLines && m_bytes <= kMaxPairBytes;
    }

private:
    int m_lines = 0;
    long long m_bytes = 0;
};

std::optional<PairSpan> SearchForward(const SECEdit& model, int line, const LineTokens& first, const Token& from)
{
    int depth = 1;
    for (const Token& token : first.tokens)
        if (token.col > from.col && Meet(token, from.kind, true, depth))
            return PairSpan{{line, token.col}, token.length};
    bool inComment = first.inComment;
    Budget budget;
    std::string text;
    for (int l = line + 1; l < model.GetLineCount(); ++l) {
        model.GetTextBlock(text, l, 0, -1, -1);
        if (!budget.Take(static_cast<int>(text.size())))
            return std::nullopt;
        LineTokens next = Tokenise(text, inComment);
        inComment = next.inComment;
        for (const Token& token : next.tokens)
            if (Meet(token, from.kind, true, depth))
                return PairSpan{{l, token.col}, token.length};
    }
    return std::nullopt;
}

std::optional<PairSpan> SearchBackward(const SECEdit& model, int line, const LineTokens& first, const Token& from)
{
    int depth = 1;
    for (auto it = first.tokens.rbegin(); it != first.tokens.rend(); ++it)
        if (it->col < from.col && Meet(*it, from.kind, false, depth))
            return PairSpan{{line, it->col}, it->length};
    // Inside a comment that a later line ends: lines are skipped up to the
    // one that begins it.
    bool skipping = first.closes;
    Budget budget;
    std::string text;
    for (int l = line - 1; l >= 0; --l) {
        model.GetTextBlock(text, l, 0, -1, -1);
        if (!budget.Take(static_cast<int>(text.size())))
            return std::nullopt;
        // The state at the start of a line above is not known, so the line is read as starting
        // outside; closes then tells when it did not.
        const LineTokens previous = Tokenise(text, false);
        // While skipping, a line that leaves no comment open is passed over. The one that leaves
        // it open holds the start of the comment, and its tokens before that mark count again.
        if (skipping && !previous.inComment)
            continue;
        // That line may itself end a still earlier comment, and then the skipping goes on above
        // it.
        skipping = previous.closes;
        for (auto it = previous.tokens.rbegin(); it != previous.tokens.rend(); ++it)
            if (Meet(*it, from.kind, false, depth))
                return PairSpan{{l, it->col}, it->length};
    }
    return std::nullopt;
}

} // namespace

std::optional<PairMatch> FindPair(const SECEdit& model, SECEditLineCol caret)
{
    std::string text;
    if (!model.GetTextBlock(text, caret.nLine, 0, -1, -1))
        return std::nullopt;
    const LineTokens tokens = Tokenise(text, false);
    const Token* at = TokenAtCaret(tokens.tokens, caret.nCol);
    if (!at)
        return std::nullopt;
    const std::optional<PairSpan> partner = at->open ? SearchForward(model, caret.nLine, tokens, *at)
                                                     : SearchBackward(model, caret.nLine, tokens, *at);
    if (!partner)
        return std::nullopt;
    return PairMatch{{{caret.nLine, at->col}, at->length}, *partner};
}

} // namespace secedit
