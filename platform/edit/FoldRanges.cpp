#include "platform/edit/FoldRanges.h"

#include "platform/edit/PairMatch.h"
#include "platform/edit/SECEdit.h"

#include <string>
#include <vector>

namespace secedit {
namespace {

// A fold is a command: its search may read the whole text once, but a text
// without the partner it looks for does not make it try forever.
constexpr int kMaxFoldLines = 4'000'000;
constexpr long long kMaxFoldBytes = 1LL << 30;
constexpr int kMaxEnclosingTries = 16;

std::vector<PairToken> KeywordTokens(const SECEdit& model, int line)
{
    std::string text;
    model.GetTextBlock(text, line, 0, -1, -1);
    std::vector<PairToken> tokens = PairTokens(model, line, text);
    std::erase_if(tokens, [](const PairToken& t) { return t.kind < kFirstKeywordPair; });
    return tokens;
}

// The first opener of the line that the line does not close.
const PairToken* FirstLeftOpen(const std::vector<PairToken>& tokens)
{
    std::vector<const PairToken*> open;
    for (const PairToken& token : tokens) {
        if (token.open)
            open.push_back(&token);
        else if (!open.empty() && open.back()->kind == token.kind)
            open.pop_back();
    }
    return open.empty() ? nullptr : open.front();
}

bool CommentOpensAt(const SECEdit& model, int line)
{
    return line + 1 < model.GetLineCount() && !lexis::InsideComment(model.LexStateAt(line)) &&
           lexis::InsideComment(model.LexStateAt(line + 1));
}

// The line on which the comment open at the start of `from` closes.
int CommentEnd(const SECEdit& model, int from)
{
    const int count = model.GetLineCount();
    int line = from;
    while (line + 1 < count && lexis::InsideComment(model.LexStateAt(line + 1)))
        ++line;
    return line;
}

std::optional<FoldBlock> Foldable(int head, int end)
{
    if (end < head + 2)
        return std::nullopt;
    return FoldBlock{head, end};
}

std::optional<FoldBlock> KeywordBlock(const SECEdit& model, int line, const std::vector<PairToken>& tokens,
                                      const PairToken& opener)
{
    const std::optional<PairSpan> partner = FindPartner(model, line, tokens, opener, kMaxFoldLines, kMaxFoldBytes);
    if (!partner)
        return std::nullopt;
    return Foldable(line, partner->start.nLine);
}

}  // namespace

// A block that closes on the next line hides nothing: only that line is read
// to tell.
bool OpensBlock(const SECEdit& model, int line)
{
    if (line < 0 || line >= model.GetLineCount())
        return false;
    const std::vector<PairToken> tokens = KeywordTokens(model, line);
    if (const PairToken* opener = FirstLeftOpen(tokens))
        return !FindPartner(model, line, tokens, *opener, 1, kMaxFoldBytes);
    return CommentOpensAt(model, line) && line + 2 < model.GetLineCount() &&
           lexis::InsideComment(model.LexStateAt(line + 2));
}

std::optional<FoldBlock> BlockOpenedAt(const SECEdit& model, int line)
{
    if (line < 0 || line >= model.GetLineCount())
        return std::nullopt;
    const std::vector<PairToken> tokens = KeywordTokens(model, line);
    if (const PairToken* opener = FirstLeftOpen(tokens))
        return KeywordBlock(model, line, tokens, *opener);
    if (CommentOpensAt(model, line))
        return Foldable(line, CommentEnd(model, line));
    return std::nullopt;
}

// Inside a comment the comment is the innermost block. Otherwise the walk
// goes up counting each kind's closers; an opener none of them closes
// encloses the line when its partner stands on or below it.
std::optional<FoldBlock> BlockAround(const SECEdit& model, int line)
{
    if (line <= 0 || line >= model.GetLineCount())
        return std::nullopt;
    if (lexis::InsideComment(model.LexStateAt(line))) {
        int head = line - 1;
        while (head > 0 && lexis::InsideComment(model.LexStateAt(head)))
            --head;
        return Foldable(head, CommentEnd(model, line));
    }
    std::vector<int> depth;
    int tries = 0;
    for (int l = line - 1; l >= 0 && line - l <= kMaxFoldLines; --l) {
        const std::vector<PairToken> tokens = KeywordTokens(model, l);
        for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
            const std::size_t kind = static_cast<std::size_t>(it->kind);
            if (depth.size() <= kind)
                depth.resize(kind + 1, 0);
            if (!it->open) {
                ++depth[kind];
                continue;
            }
            if (depth[kind] > 0) {
                --depth[kind];
                continue;
            }
            const std::optional<PairSpan> partner =
                FindPartner(model, l, tokens, *it, kMaxFoldLines, kMaxFoldBytes);
            if (partner && partner->start.nLine >= line)
                if (const std::optional<FoldBlock> block = Foldable(l, partner->start.nLine))
                    return block;
            if (++tries >= kMaxEnclosingTries)
                return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace secedit
