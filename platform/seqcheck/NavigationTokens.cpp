/*
 * Cuts a text into pieces line by line with the lexical scanner and gives a kind to those that
 * have one. Comments, strings and numbers are told by the piece alone. A word goes through
 * KindOfWord, which asks the keyword and type lists, then the model, then the standard library; a
 * symbol found in the model is mapped by KindOfSymbol.
 */
#include "platform/seqcheck/NavigationTokens.h"

#include "platform/lexis/LineScanner.h"
#include "platform/seqcheck/NavigationParts.h"
#include "platform/seqcheck/StandardLibrary.h"

namespace seqcheck {
namespace {

bool Listed(const std::vector<std::string_view>& words, std::string_view word)
{
    for (const std::string_view w : words)
        if (lexis::SameWord(word, w))
            return true;
    return false;
}

// A POU other than a FUNCTION is told as a type, since it can be instantiated or named like one.
// Kinds not listed give nothing, which leaves the word without a token.
std::optional<SemanticToken::Kind> KindOfSymbol(const Symbol& s)
{
    switch (s.kind) {
    case SymbolKind::Variable:
        return s.section == Kw::VAR_INPUT || s.section == Kw::VAR_OUTPUT || s.section == Kw::VAR_IN_OUT
                   ? SemanticToken::Parameter
                   : SemanticToken::Variable;
    case SymbolKind::Pou: return s.pou == Kw::FUNCTION ? SemanticToken::Function : SemanticToken::Type;
    case SymbolKind::Method: return SemanticToken::Method;
    case SymbolKind::Type: return SemanticToken::Type;
    case SymbolKind::EnumValue: return SemanticToken::EnumMember;
    case SymbolKind::Field: return SemanticToken::Member;
    case SymbolKind::Step:
    case SymbolKind::Transition: return SemanticToken::Step;
    case SymbolKind::Action: return SemanticToken::Action;
    default: return std::nullopt;
    }
}

std::optional<SemanticToken::Kind> KindOfWord(const Model& model, std::string_view text, std::size_t start,
                                              std::size_t end)
{
    const lexis::Rules& rules = lexis::StructuredText();
    const std::string_view word = text.substr(start, end - start);
    if (Listed(rules.keywords, word))
        return SemanticToken::Keyword;
    if (Listed(rules.types, word))
        return SemanticToken::Type;
    const int symbol = nav::SymbolOfWord(model, text, start, end);
    // A symbol of the model settles the answer, so a declared name wins over a standard block or
    // function of the same name.
    if (symbol >= 0)
        return KindOfSymbol(model.symbols.Symbols()[static_cast<std::size_t>(symbol)]);
    // A word after a dot is a member or nothing: returning here keeps a member named like a
    // standard function from being told as that function.
    if (start > 0 && text[start - 1] == '.')
        return nav::ResolveChain(model, text, start - 1).symbol >= 0 ? std::optional(SemanticToken::Member)
                                                                      : std::nullopt;
    if (FindStandardFunctionBlock(word) >= 0)
        return SemanticToken::Type;
    if (FindStandardFunction(word).has_value())
        return SemanticToken::Function;
    return std::nullopt;
}

}  // namespace

std::vector<SemanticToken> SemanticTokens(const Model& model, std::string_view text)
{
    std::vector<SemanticToken> tokens;
    lexis::State state = lexis::kCode;
    // With `<=` an empty last line is scanned too; `from` then becomes one more than the size and
    // the loop ends.
    for (std::size_t from = 0; from <= text.size();) {
        std::size_t end = text.find('\n', from);
        end = end == std::string_view::npos ? text.size() : end;
        const std::string_view line = text.substr(from, end - from);
        lexis::LineScanner scanner(lexis::StructuredText(), line, state);
        for (lexis::Piece piece; scanner.Next(piece);) {
            const std::size_t at = from + piece.start;
            std::size_t length = piece.length;
            // Lines are split at '\n' only, so with CRLF line ends a piece that runs to the line's
            // end may hold the '\r', which is no part of the token.
            while (length > 0 && text[at + length - 1] == '\r')
                --length;
            std::optional<SemanticToken::Kind> kind;
            switch (piece.kind) {
            case lexis::Piece::Comment: kind = SemanticToken::Comment; break;
            case lexis::Piece::String: kind = SemanticToken::String; break;
            case lexis::Piece::Number: kind = SemanticToken::Number; break;
            case lexis::Piece::Word: kind = KindOfWord(model, text, at, at + length); break;
            case lexis::Piece::Symbol: break;
            }
            // A piece that was nothing but '\r' has no length left and gives no token.
            if (kind && length > 0)
                tokens.push_back({at, length, *kind});
        }
        // Carried into the next line, so a comment over several lines goes on as a comment, with
        // separate tokens for each line.
        state = scanner.End();
        from = end + 1;
    }
    return tokens;
}

}  // namespace seqcheck
