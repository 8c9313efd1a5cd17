#include "platform/seqcheck/Parser.h"

#include "platform/seqcheck/Text.h"

namespace seqcheck {

Parser::Parser(std::string_view text, Reporter& reporter, Facts& facts, SyntaxTree& tree)
    : m_text(text), m_reporter(reporter), m_facts(facts), m_lexer(text, reporter), m_tree(tree, text.size())
{
    // Room for what a text of this size typically holds, so that a large
    // text's tables are written once instead of copied as they grow.
    m_facts.uses.reserve(text.size() / 24);
    m_facts.declarations.reserve(text.size() / 96);
    m_facts.scopes.reserve(text.size() / 256);
    m_facts.steps.reserve(text.size() / 256);
    m_facts.stepRefs.reserve(text.size() / 128);
    m_facts.transitions.reserve(text.size() / 256);
    m_facts.associations.reserve(text.size() / 128);
}

void Parser::Parse(Mode mode)
{
    m_mode = mode;
    if (mode == Mode::SeqBlock)
        SeqBlock();
    else
        CompilationUnit();
}

const Token& Parser::Peek(std::size_t ahead)
{
    while (m_filled <= ahead) {
        m_ahead[(m_head + m_filled) % m_ahead.size()] = m_lexer.Next();
        ++m_filled;
    }
    return m_ahead[(m_head + ahead) % m_ahead.size()];
}

void Parser::Advance()
{
    Peek(0);
    if (m_ahead[m_head].kind == Tok::End)
        return;
    const Token& taken = m_ahead[m_head];
    m_prevEnd = static_cast<std::uint32_t>(taken.offset + taken.length);
    m_prevLine = taken.line;
    m_prevEndColumn = taken.column + static_cast<int>(taken.length);
    m_head = (m_head + 1) % m_ahead.size();
    --m_filled;
}

bool Parser::Accept(Tok kind)
{
    if (!Is(kind))
        return false;
    Advance();
    return true;
}

bool Parser::Accept(Kw keyword)
{
    if (!Is(keyword))
        return false;
    Advance();
    return true;
}

void Parser::NameLeaf()
{
    LeafHere(NodeKind::Name);
    Advance();
}

bool Parser::SameWord(const Token& token, std::string_view word) const { return SameName(TextOf(token), word); }

std::string Parser::Found(const Token& token) const
{
    if (token.kind == Tok::End)
        return "found the end of the text";
    return "found '" + Quote(TextOf(token)) + "'";
}

bool Parser::Fail(const std::string& expected)
{
    if (!m_panic && !m_reporter.Stopped())
        m_reporter.Error(code::kExpected, Cur().line, Cur().column, expected + ", " + Found(Cur()));
    m_panic = true;
    return false;
}

// A ';' missing at the end of a line is told there, and the next line is
// read as if it stood.
bool Parser::Expect(Tok kind, const char* what, const char* after)
{
    if (Accept(kind))
        return true;
    if (kind == Tok::Semicolon && m_prevLine > 0 && Cur().line > m_prevLine && !m_panic) {
        if (!m_reporter.Stopped())
            m_reporter.Error(code::kExpected, m_prevLine, m_prevEndColumn,
                             std::string(what) + " expected " + after + " at the end of the line");
        return true;
    }
    return Fail(std::string(what) + " expected " + after);
}

bool Parser::ExpectName(Name& name, const char* what)
{
    if (!Is(Tok::Identifier))
        return Fail(what);
    name = NameOf(Cur());
    NameLeaf();
    return true;
}

// Words after which a statement or declaration list cannot go on: the
// closers and continuations of constructs and the starts of new elements.
bool Parser::IsStop(Kw k) const
{
    if (IsEndKeyword(k))
        return true;
    switch (k) {
    case Kw::ELSIF: case Kw::ELSE: case Kw::UNTIL:
    case Kw::FUNCTION: case Kw::FUNCTION_BLOCK: case Kw::PROGRAM: case Kw::TYPE: case Kw::CONFIGURATION:
    case Kw::RESOURCE: case Kw::METHOD: case Kw::INTERFACE: case Kw::CLASS: case Kw::NAMESPACE:
    case Kw::VAR: case Kw::VAR_INPUT: case Kw::VAR_OUTPUT: case Kw::VAR_IN_OUT: case Kw::VAR_EXTERNAL:
    case Kw::VAR_GLOBAL: case Kw::VAR_TEMP: case Kw::VAR_ACCESS: case Kw::VAR_CONFIG:
    case Kw::STEP: case Kw::INITIAL_STEP: case Kw::TRANSITION: case Kw::ACTION:
        return true;
    default:
        return false;
    }
}

bool Parser::AtStop() { return Is(Tok::End) || (Is(Tok::Keyword) && IsStop(Cur().keyword)); }

// Skips to just after the next ';', or to the next word that ends or starts
// a construct, whichever comes first.
void Parser::Recover()
{
    while (!AtStop()) {
        if (Accept(Tok::Semicolon))
            break;
        if (Is(Tok::Keyword)) {
            const Kw k = Cur().keyword;
            if (k == Kw::IF || k == Kw::CASE || k == Kw::FOR || k == Kw::WHILE || k == Kw::REPEAT || k == Kw::RETURN
                || k == Kw::EXIT || k == Kw::CONTINUE)
                break;
        }
        Advance();
    }
    m_panic = false;
}

// Skips to the token `kind` and past it; false when a ';' or a stop word
// comes first (left in place).
bool Parser::RecoverTo(Tok kind)
{
    while (!AtStop() && !Is(Tok::Semicolon)) {
        if (Accept(kind)) {
            m_panic = false;
            return true;
        }
        Advance();
    }
    return false;
}

bool Parser::RecoverTo(Kw keyword)
{
    while (!AtStop() && !Is(Tok::Semicolon)) {
        if (Accept(keyword)) {
            m_panic = false;
            return true;
        }
        Advance();
    }
    return false;
}

// An END_ word that closes nothing open: told once and skipped.
bool Parser::SkipStrayEnd()
{
    if (!Is(Tok::Keyword) || !IsEndKeyword(Cur().keyword) || m_open[static_cast<std::size_t>(Cur().keyword)] > 0)
        return false;
    const std::string word(KeywordText(Cur().keyword));
    if (!m_reporter.Stopped())
        m_reporter.Error(code::kStrayEnd, Cur().line, Cur().column,
                         word + " closes nothing: no " + word.substr(4) + " is open here");
    Advance();
    Accept(Tok::Semicolon);
    return true;
}

// The closing word of the construct opened by `opener`. A closer of a
// construct that is not open is taken as a misspelt closer of this one.
void Parser::ExpectEnd(Kw closer, const Token& opener, bool takeSemicolon)
{
    Close(closer);
    const std::string expected = std::string(KeywordText(closer)) + " expected for the "
                                 + std::string(TextOf(opener).size() > 40 ? "construct" : TextOf(opener))
                                 + " on line " + m_reporter.LineText(opener.line);
    if (Accept(closer)) {
        if (takeSemicolon)
            Accept(Tok::Semicolon);
        m_panic = false;
        return;
    }
    const bool misspelt = (Is(Tok::Keyword) && IsEndKeyword(Cur().keyword)
                           && m_open[static_cast<std::size_t>(Cur().keyword)] == 0)
                          || IsMisspeltEnd();
    if (!m_reporter.Stopped()) {
        m_reporter.Error(code::kUnclosed, Cur().line, Cur().column, expected + ", " + Found(Cur()), opener.line);
        m_reporter.AddNote(opener.line, opener.column, "to match this " + Quote(TextOf(opener)));
    }
    if (misspelt) {
        Advance();
        if (takeSemicolon)
            Accept(Tok::Semicolon);
    }
    m_panic = false;
}

void Parser::EnsureProgress(std::size_t before)
{
    if (Cur().offset == before && !Is(Tok::End))
        Advance();
}

void Parser::Open(Kw closer)
{
    m_closers.push_back(closer);
    ++m_open[static_cast<std::size_t>(closer)];
}

void Parser::Close(Kw closer)
{
    m_closers.pop_back();
    --m_open[static_cast<std::size_t>(closer)];
}

bool Parser::Enter()
{
    if (++m_depth <= kMaxDepth)
        return true;
    --m_depth;
    TooDeep();
    return false;
}

// The text nests deeper than the checker follows: one diagnostic, and the
// rest of the text is not read.
void Parser::TooDeep()
{
    if (!m_reporter.Stopped())
        m_reporter.Error(code::kTooDeep, Cur().line, Cur().column,
                         "constructs nested more than " + std::to_string(kMaxDepth)
                             + " deep; the rest of the text is not checked");
    m_reporter.Stop();
    m_lexer.Finish();
    m_filled = 0;
}

void Parser::Record(const Token& token, bool write, bool callee, bool dotted)
{
    if (m_recordUses)
        m_facts.uses.push_back({NameOf(token), m_scope, write, callee, dotted});
}

}  // namespace seqcheck
