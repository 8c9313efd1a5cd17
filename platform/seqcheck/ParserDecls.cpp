// Declarations: VAR sections, type specifications, initialisers, and the
// TYPE and CONFIGURATION elements.
#include "platform/seqcheck/Parser.h"

namespace seqcheck {

// Checks the form of declarations and puts the names they introduce into m_facts; no tree or type
// value is built. The sections loop until AtStop(): they clear m_panic, parse one declaration as a
// chain that stops at its first fault, call Recover() when it yields false, then EnsureProgress().
// Types and initial values go through TypeSpec() and Initialiser(), which recurse under Enter()
// and Leave(). VarSection(), TypeDecl() and Configuration() hold m_recordUses at false while they
// run and put the former value back, so they can nest.
bool Parser::IsVarSection()
{
    switch (Is(Tok::Keyword) ? Cur().keyword : Kw::None) {
    case Kw::VAR: case Kw::VAR_INPUT: case Kw::VAR_OUTPUT: case Kw::VAR_IN_OUT: case Kw::VAR_EXTERNAL:
    case Kw::VAR_GLOBAL: case Kw::VAR_TEMP: case Kw::VAR_ACCESS: case Kw::VAR_CONFIG:
        return true;
    default:
        return false;
    }
}

void Parser::Declare(const Name& name, DeclKind kind, int scope, int group)
{
    m_facts.declarations.push_back({name, kind, scope, group});
    // Scope 0 holds the global names and fields carry -1, so the flag is set only for variables of
    // a scope above 0. The test also keeps a negative value from becoming a huge index.
    if (kind == DeclKind::Variable && scope > 0)
        m_facts.scopes[static_cast<std::size_t>(scope)].hasDeclarations = true;
}

// VAR [CONSTANT | RETAIN | NON_RETAIN | PERSISTENT] declarations END_VAR;
// `scope` is where the names resolve (0 for globals).
void Parser::VarSection(int scope, bool global)
{
    // Copied, because Cur() returns a reference and the opening token is still needed for its
    // keyword and for ExpectEnd() after the parser has moved on.
    const Token opener = Cur();
    Advance();
    while (Is(Kw::CONSTANT) || Is(Kw::RETAIN) || Is(Kw::NON_RETAIN) || Is(Kw::PERSISTENT))
        Advance();
    Open(Kw::END_VAR);
    // A global section gets a group of its own. Other sections share the group of their scope, so
    // `scope` must then be a valid index into m_facts.scopes.
    const int group = global ? m_facts.NewGroup() : m_facts.scopes[static_cast<std::size_t>(scope)].group;
    const int resolveIn = opener.keyword == Kw::VAR_GLOBAL && global ? 0 : scope;
    // Saved rather than set to true afterwards, since a section inside a CONFIGURATION starts with
    // the flag already false.
    const bool recordUses = m_recordUses;
    m_recordUses = false;
    while (!AtStop()) {
        m_panic = false;
        const std::size_t before = Cur().offset;
        if (!VarDecl(opener.keyword, resolveIn, group))
            Recover();
        // A faulty declaration may leave the parser on the token where it began; without this the
        // loop might never end.
        EnsureProgress(before);
    }
    m_recordUses = recordUses;
    ExpectEnd(Kw::END_VAR, opener);
}

// names [AT address] : type [:= initialiser];  VAR_CONFIG takes instance
// paths; VAR_ACCESS takes name : path : type [READ_WRITE | READ_ONLY].
bool Parser::VarDecl(Kw section, int scope, int group)
{
    if (section == Kw::VAR_CONFIG) {
        if (!AccessPath())
            return false;
    } else if (!Is(Kw::AT)) {
        // Skipped when the declaration starts with AT, which gives an address without a name. Each
        // name is declared as soon as it is read, so in `a, b, : INT` both a and b stay recorded
        // though the declaration fails.
        do {
            Name name;
            if (!ExpectName(name, "variable name expected"))
                return false;
            Declare(name, DeclKind::Variable, scope, group);
        } while (Accept(Tok::Comma));
    }
    if (Accept(Kw::AT) && !Expect(Tok::DirectAddress, "direct address", "after AT"))
        return false;
    if (!Expect(Tok::Colon, "':'", "after the variable name"))
        return false;
    if (section == Kw::VAR_ACCESS) {
        if (!(AccessPath() && Expect(Tok::Colon, "':'", "after the access path") && TypeSpec(-1)))
            return false;
        if (!Accept(Kw::READ_WRITE))
            Accept(Kw::READ_ONLY);
        return Expect(Tok::Semicolon, "';'", "after the declaration");
    }
    if (!TypeSpec(-1))
        return false;
    // The edge words are plain identifiers, taken only in VAR_INPUT; in another section they reach
    // the ';' test below and fail there.
    if (section == Kw::VAR_INPUT && (IsIdentifier("R_EDGE") || IsIdentifier("F_EDGE")))
        Advance();
    if (Accept(Tok::Assign) && !Initialiser())
        return false;
    return Expect(Tok::Semicolon, "';'", "after the declaration");
}

// A name with dots: a.b.c (instance paths, EXTENDS of a namespace member).
bool Parser::AccessPath()
{
    do {
        if (!Is(Tok::Identifier))
            return Fail("name expected");
        Advance();
        while (Is(Tok::LBracket)) {
            Advance();
            if (!(Expression() && Expect(Tok::RBracket, "']'", "after the index")))
                return false;
        }
    } while (Accept(Tok::Dot));
    return true;
}

// A type as a declaration gives it. The enumeration values declared in it resolve in
// the whole text, since their use needs no qualification.
bool Parser::TypeSpec(int enumScope)
{
    if (!Enter())
        return false;
    bool ok = false;
    if (Is(Kw::ARRAY)) {
        ok = ArrayType(enumScope);
    } else if (Accept(Kw::REF_TO)) {
        ok = TypeSpec(enumScope);
    } else if (Is(Kw::STRUCT)) {
        ok = StructType();
    } else if (Is(Tok::LParen)) {
        ok = EnumValues(enumScope);
    } else if (Is(Tok::Identifier)) {
        ok = NamedType(enumScope);
    } else {
        ok = Fail("type expected");
    }
    // The branches store their result in ok instead of returning, so that Leave() balances Enter()
    // on failure as well.
    Leave();
    return ok;
}

// NAME, STRING[10], STRING(10), INT(0..10), INT(a := 1, b := 2), ns.NAME
bool Parser::NamedType(int enumScope)
{
    Advance();
    while (Is(Tok::Dot) && Peek(1).kind == Tok::Identifier) {
        Advance();
        Advance();
    }
    if (Accept(Tok::LBracket))
        return Expression() && Expect(Tok::RBracket, "']'", "after the string length");
    if (!Is(Tok::LParen))
        return true;
    // Two tokens of lookahead past '(' tell an enumeration from a range: in INT(a := 1) the name
    // is followed by ':=', in INT(lo..hi) by '..'. The '(' is still unread here because
    // EnumValues() skips it itself.
    const Tok next = Peek(1).kind;
    const Tok after = Peek(2).kind;
    if (next == Tok::Identifier && (after == Tok::Assign || after == Tok::Comma || after == Tok::RParen))
        return EnumValues(enumScope);
    Advance();
    if (!Expression())
        return false;
    // The upper bound is optional, so STRING(10) passes as a single expression.
    if (Accept(Tok::DotDot) && !Expression())
        return false;
    return Expect(Tok::RParen, "')'", "to close the range");
}

// (A, B := 2, C)
bool Parser::EnumValues(int enumScope)
{
    Advance();
    // The values of one enumeration share a fresh group, which keeps them apart from those of
    // other enumerations.
    const int group = m_facts.NewGroup();
    do {
        Name value;
        if (!ExpectName(value, "enumeration value expected"))
            return false;
        Declare(value, DeclKind::EnumValue, 0, group);
        if (Accept(Tok::Assign) && !Expression())
            return false;
    } while (Accept(Tok::Comma));
    return Expect(Tok::RParen, "')'", "to close the enumeration");
}

bool Parser::StructType()
{
    const Token opener = Cur();
    Advance();
    IsIdentifier("OVERLAP") && (Advance(), true);
    Open(Kw::END_STRUCT);
    const int group = m_facts.NewGroup();
    while (!AtStop()) {
        m_panic = false;
        const std::size_t before = Cur().offset;
        Name field;
        // The chain stops at the first part that fails, but the field is declared right after its
        // name and stays in the facts even if its type is faulty.
        const bool ok = ExpectName(field, "field name expected") && (Declare(field, DeclKind::Field, -1, group), true)
                        && (!Accept(Kw::AT) || Expect(Tok::DirectAddress, "direct address", "after AT"))
                        && Expect(Tok::Colon, "':'", "after the field name") && TypeSpec(-1)
                        && (!Accept(Tok::Assign) || Initialiser())
                        && Expect(Tok::Semicolon, "';'", "after the field declaration");
        if (!ok)
            Recover();
        EnsureProgress(before);
    }
    // The ';' after END_STRUCT belongs to the enclosing declaration, which expects it itself, so
    // it is not taken here.
    ExpectEnd(Kw::END_STRUCT, opener, false);
    // Faults in fields were recovered from in the loop, so the enclosing declaration goes on as
    // after a good type.
    return true;
}

// ARRAY [low..high, ...] OF type, and ARRAY [*] OF type.
bool Parser::ArrayType(int enumScope)
{
    Advance();
    if (!Expect(Tok::LBracket, "'['", "after ARRAY"))
        return false;
    do {
        // In a do-while, continue goes to the condition, so [*, *] is read by way of
        // Accept(Tok::Comma).
        if (Accept(Tok::Star))
            continue;
        if (!(Expression() && Expect(Tok::DotDot, "'..'", "in the array range") && Expression()))
            return false;
    } while (Accept(Tok::Comma));
    return Expect(Tok::RBracket, "']'", "after the array ranges") && (Accept(Kw::OF) || Fail("OF expected after the array ranges"))
           && TypeSpec(enumScope);
}

// An expression, [array, 3(repeated), ...] or (field := value, ...).
bool Parser::Initialiser()
{
    if (!Enter())
        return false;
    bool ok = false;
    // A '(' opens a structure only if a name and ':=' follow: (x := 1) is one, (x + 1) is an
    // ordinary expression.
    if (Is(Tok::LBracket))
        ok = ArrayInitialiser();
    else if (Is(Tok::LParen) && Peek(1).kind == Tok::Identifier && Peek(2).kind == Tok::Assign)
        ok = StructInitialiser();
    else
        ok = Expression();
    Leave();
    return ok;
}

bool Parser::ArrayInitialiser()
{
    Advance();
    do {
        // In [3(0), 1] the integer before '(' is a repeat count. It and the '(' are skipped, then
        // one initialiser, or nothing as in 3(), is read up to ')'.
        if (Is(Tok::Integer) && Peek(1).kind == Tok::LParen) {
            Advance();
            Advance();
            if (!Is(Tok::RParen) && !Initialiser())
                return false;
            if (!Expect(Tok::RParen, "')'", "after the repeated value"))
                return false;
        } else if (!Initialiser()) {
            return false;
        }
    } while (Accept(Tok::Comma));
    return Expect(Tok::RBracket, "']'", "to close the array initialiser");
}

bool Parser::StructInitialiser()
{
    Advance();
    do {
        if (!Is(Tok::Identifier))
            return Fail("field name expected");
        Advance();
        if (!Expect(Tok::Assign, "':='", "after the field name") || !Initialiser())
            return false;
    } while (Accept(Tok::Comma));
    return Expect(Tok::RParen, "')'", "to close the structure initialiser");
}

// TYPE name : type [:= initialiser]; ... END_TYPE
void Parser::TypeDecl()
{
    const Token opener = Cur();
    Advance();
    Open(Kw::END_TYPE);
    const bool recordUses = m_recordUses;
    m_recordUses = false;
    while (!AtStop()) {
        m_panic = false;
        const std::size_t before = Cur().offset;
        Name name;
        const bool ok = ExpectName(name, "type name expected") && (DeclarePou(name, DeclKind::Type), true)
                        && Expect(Tok::Colon, "':'", "after the type name") && TypeSpec(0)
                        && (!Accept(Tok::Assign) || Initialiser())
                        && Expect(Tok::Semicolon, "';'", "after the type declaration");
        if (!ok)
            Recover();
        EnsureProgress(before);
    }
    m_recordUses = recordUses;
    ExpectEnd(Kw::END_TYPE, opener);
}

// CONFIGURATION name [globals] RESOURCE ... | TASK / PROGRAM ...
// [VAR_ACCESS] [VAR_CONFIG] END_CONFIGURATION
void Parser::Configuration()
{
    const Token opener = Cur();
    Advance();
    Name name;
    // Without a usable name the elements are still parsed, so their own faults and global names
    // are not lost.
    if (ExpectName(name, "configuration name expected"))
        DeclarePou(name, DeclKind::Pou);
    else
        Recover();
    Open(Kw::END_CONFIGURATION);
    const bool recordUses = m_recordUses;
    m_recordUses = false;
    ConfigurationElements(Kw::END_CONFIGURATION, true);
    m_recordUses = recordUses;
    ExpectEnd(Kw::END_CONFIGURATION, opener);
}

// The declarations of a configuration (which may hold resources) or of a
// resource, up to its END_ word.
void Parser::ConfigurationElements(Kw end, bool resources)
{
    while (!Is(Tok::End) && !Is(end)) {
        const std::size_t before = Cur().offset;
        m_panic = false;
        // The stop test comes after the known elements, so a word that begins an element is parsed
        // as one before AtStop() can end the loop. A token that is neither is reported.
        if (IsVarSection())
            VarSection(0, true);
        else if (resources && Is(Kw::RESOURCE))
            Resource();
        else if (Is(Kw::TASK))
            TaskDecl();
        else if (Is(Kw::PROGRAM))
            ProgramConfig();
        else if (AtStop())
            break;
        else if (!Fail(resources ? "RESOURCE, TASK, PROGRAM or VAR_GLOBAL expected"
                                 : "TASK, PROGRAM or VAR_GLOBAL expected"))
            Recover();
        EnsureProgress(before);
    }
}

void Parser::Resource()
{
    const Token opener = Cur();
    Advance();
    const bool ok = Is(Tok::Identifier) && (Advance(), true) && (Accept(Kw::ON) || Fail("ON expected after the resource name"))
                    && (Is(Tok::Identifier) || Fail("processor type expected after ON")) && (Advance(), true);
    if (!ok && !Is(Tok::Identifier))
        Fail("resource name expected");
    if (!ok)
        Recover();
    Open(Kw::END_RESOURCE);
    ConfigurationElements(Kw::END_RESOURCE, false);
    ExpectEnd(Kw::END_RESOURCE, opener);
}

// TASK name (INTERVAL := t, SINGLE := s, PRIORITY := n);
void Parser::TaskDecl()
{
    Advance();
    // The parameters are read as call arguments, so their names are not checked, and the list may
    // be left out.
    const bool ok = (Is(Tok::Identifier) || Fail("task name expected")) && (Advance(), true)
                    && (!Is(Tok::LParen) || Arguments()) && Expect(Tok::Semicolon, "';'", "after the task");
    if (!ok)
        Recover();
}

// PROGRAM [RETAIN | NON_RETAIN] name [WITH task] : type [(bindings)];
void Parser::ProgramConfig()
{
    Advance();
    if (!Accept(Kw::RETAIN))
        Accept(Kw::NON_RETAIN);
    bool ok = (Is(Tok::Identifier) || Fail("program instance name expected")) && (Advance(), true);
    if (ok && Accept(Kw::WITH))
        ok = Is(Tok::Identifier) ? (Advance(), true) : Fail("task name expected after WITH");
    // AccessPath() reads the type so that it may be qualified, as in ns.Main(x := 1); the '(' it
    // stops at starts the bindings.
    ok = ok && Expect(Tok::Colon, "':'", "after the program instance name") && AccessPath()
         && (!Is(Tok::LParen) || Arguments()) && Expect(Tok::Semicolon, "';'", "after the program configuration");
    if (!ok)
        Recover();
}

}  // namespace seqcheck
