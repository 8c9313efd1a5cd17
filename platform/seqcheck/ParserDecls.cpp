// Declarations: VAR sections, type specifications, initialisers, and the
// TYPE and CONFIGURATION elements.
#include "platform/seqcheck/Parser.h"

namespace seqcheck {

// Reads declarations by recursive descent: the block readers loop over their elements, and the
// element readers call TypeSpec and Initialiser for what follows the colon. Names go into
// m_facts.declarations before their type is known; the type and initial value are filled in
// afterwards from the nodes that m_tree.LastClosed() gives. A reader that returns false leaves the
// skipping to Recover in its caller, and EnsureProgress keeps the loops moving. m_owner and
// m_recordUses are shared parser state, so a reader that changes them puts the old value back,
// which lets variable sections nest in configurations and resources.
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

// The new symbol belongs to the current m_owner. Use the returned reference before another
// declaration is added, as VarDecl does; TypeDef parses more first and so keeps an index. Scope 0
// (globals) and scope -1 (fields) have no mark to set, and the test also keeps -1 from being used
// as an index.
Symbol& Parser::Declare(const Name& name, SymbolKind kind, int scope, int group, NodeId node)
{
    Symbol symbol;
    symbol.name = name;
    symbol.kind = kind;
    symbol.scope = scope;
    symbol.group = group;
    symbol.owner = m_owner;
    symbol.node = node;
    m_facts.declarations.push_back(symbol);
    if (kind == SymbolKind::Variable && scope > 0)
        m_facts.scopes[static_cast<std::size_t>(scope)].hasDeclarations = true;
    return m_facts.declarations.back();
}

namespace {

// Gives 0 for a word that is no qualifier, which is how VarSection knows that the run of
// qualifiers has ended.
std::uint8_t QualifierFlag(Kw keyword)
{
    switch (keyword) {
    case Kw::CONSTANT: return kConstant;
    case Kw::RETAIN: return kRetain;
    case Kw::NON_RETAIN: return kNonRetain;
    case Kw::PERSISTENT: return kPersistent;
    default: return 0;
    }
}

}  // namespace

// VAR [CONSTANT | RETAIN | NON_RETAIN | PERSISTENT] declarations END_VAR;
// `scope` is where the names resolve (0 for globals).
void Parser::VarSection(int scope, bool global, int owner)
{
    // A copy, because Cur() refers to the lookahead buffer, which moves on with Advance, while
    // ExpectEnd needs the opening word after the whole section has been read.
    const Token opener = Cur();
    NodeGuard node(*this, NodeKind::VarSection, opener.keyword);
    Advance();
    std::uint8_t qualifiers = 0;
    for (;;) {
        if (const std::uint8_t q = QualifierFlag(Cur().kind == Tok::Keyword ? Cur().keyword : Kw::None); q != 0) {
            qualifiers |= q;
            Advance();
            continue;
        }
        // An access specifier, unless it is the name of the first variable.
        const bool access = IsIdentifier("PUBLIC") || IsIdentifier("INTERNAL") || IsIdentifier("PRIVATE")
                            || IsIdentifier("PROTECTED");
        // These words are plain identifiers, so the next token decides. In VAR PUBLIC x : INT; the
        // word is a specifier; in VAR PUBLIC : INT; or VAR PUBLIC, b : INT; it is a variable, and
        // the loop ends without taking it.
        if (!access || Peek(1).kind == Tok::Colon || Peek(1).kind == Tok::Comma)
            break;
        // PUBLIC and INTERNAL set the same flag, while PRIVATE and PROTECTED are taken without
        // setting one.
        if (IsIdentifier("PUBLIC") || IsIdentifier("INTERNAL"))
            qualifiers |= kPublic;
        Advance();
    }
    m_tree[node.id].flags = qualifiers;
    const int outerOwner = m_owner;
    // An owner of 0 means that the caller gave none, and the current one stays.
    if (global)
        m_owner = owner != 0 ? owner : m_owner;
    Open(Kw::END_VAR);
    // A global section gets a group of its own. Other sections share the group of their scope, so
    // for them `scope` must be a valid index into m_facts.scopes.
    const int group = global ? m_facts.NewGroup() : m_facts.scopes[static_cast<std::size_t>(scope)].group;
    const int resolveIn = opener.keyword == Kw::VAR_GLOBAL && global ? 0 : scope;
    // The old value is kept rather than assumed to be true: Configuration has already cleared the
    // flag when it reads its sections through here.
    const bool recordUses = m_recordUses;
    m_recordUses = false;
    // Clearing m_panic lets a declaration start afresh after a fault in the one before it.
    // EnsureProgress compares offsets, so a token that VarDecl refuses and Recover does not skip
    // cannot hold the loop in place.
    while (!AtStop()) {
        m_panic = false;
        const std::size_t before = Cur().offset;
        if (!VarDecl(opener.keyword, qualifiers, resolveIn, group, m_owner))
            Recover();
        EnsureProgress(before);
    }
    m_recordUses = recordUses;
    m_owner = outerOwner;
    ExpectEnd(Kw::END_VAR, opener);
}

// names [AT address] : type [:= initialiser];  VAR_CONFIG takes instance
// paths; VAR_ACCESS takes name : path : type [READ_WRITE | READ_ONLY].
bool Parser::VarDecl(Kw section, std::uint8_t qualifiers, int scope, int group, int owner)
{
    NodeGuard node(*this, NodeKind::VarDecl, section);
    // Marks where the symbols of this line begin. In a, b : INT; both names are declared before
    // the type is read, and SetTypeOf then gives INT to everything from this index on that still
    // lacks a type.
    const std::size_t first = m_facts.declarations.size();
    if (section == Kw::VAR_CONFIG) {
        // A path names an instance that exists elsewhere, so VAR_CONFIG lines declare no variable
        // here.
        if (!AccessPath())
            return false;
    } else if (!Is(Kw::AT)) {
        do {
            Name name;
            if (!ExpectName(name, "variable name expected"))
                return false;
            Symbol& symbol = Declare(name, SymbolKind::Variable, scope, group, node.id);
            symbol.section = section;
            symbol.qualifiers = qualifiers;
            symbol.owner = owner;
        } while (Accept(Tok::Comma));
    }
    if (Is(Kw::AT)) {
        Advance();
        // The leaf has to be made while the address is still the current token, since Expect moves
        // past it.
        if (Is(Tok::DirectAddress))
            LeafHere(NodeKind::Literal, Tok::DirectAddress);
        if (!Expect(Tok::DirectAddress, "direct address", "after AT"))
            return false;
    }
    if (!Expect(Tok::Colon, "':'", "after the variable name"))
        return false;
    if (section == Kw::VAR_ACCESS) {
        if (!(AccessPath() && Expect(Tok::Colon, "':'", "after the access path") && TypeSpec(-1)))
            return false;
        SetTypeOf(first, m_tree.LastClosed(), kNoNode);
        // The direction may be left out. It is taken from the input but not stored in the symbol.
        if (!Accept(Kw::READ_WRITE))
            Accept(Kw::READ_ONLY);
        return Expect(Tok::Semicolon, "';'", "after the declaration");
    }
    if (!TypeSpec(-1))
        return false;
    // Must be read before the initialiser is parsed, because that closes nodes of its own and
    // LastClosed would then no longer give the type.
    const NodeId type = m_tree.LastClosed();
    // The edge words are identifiers, not keywords, and are accepted after the type in VAR_INPUT
    // only; in another section they fail at the ';' check.
    if (section == Kw::VAR_INPUT && (IsIdentifier("R_EDGE") || IsIdentifier("F_EDGE")))
        Advance();
    NodeId init = kNoNode;
    if (Accept(Tok::Assign)) {
        if (!Initialiser())
            return false;
        init = m_tree.LastClosed();
    }
    SetTypeOf(first, type, init);
    return Expect(Tok::Semicolon, "';'", "after the declaration");
}

// The type and initial value of the variables declared from `first` on
// (those of one declaration line).
void Parser::SetTypeOf(std::size_t first, NodeId type, NodeId init)
{
    for (std::size_t i = first; i < m_facts.declarations.size(); ++i) {
        Symbol& symbol = m_facts.declarations[i];
        // Enumeration values declared inside the type also lie in this range, and they must not
        // take the type of the variable.
        if (symbol.kind != SymbolKind::Variable && symbol.kind != SymbolKind::Field && symbol.kind != SymbolKind::Type)
            continue;
        // Keeps the types of nested fields. For p : STRUCT a : INT; END_STRUCT; the field a is
        // declared after p and gets INT first; when p is finished the range covers both, and only
        // p is still without a type.
        if (symbol.type == kNoNode) {
            symbol.type = type;
            symbol.init = init;
        }
    }
}

// A name with dots: a.b.c (instance paths, EXTENDS of a namespace member).
bool Parser::AccessPath()
{
    NodeGuard node(*this, NodeKind::DottedName);
    do {
        if (!Is(Tok::Identifier))
            return Fail("name expected");
        NameLeaf();
        // Several pairs of brackets may follow a name, as in a[1][2].b, but each pair holds a
        // single index.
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
    // Types nest through this method, as in ARRAY OF ARRAY or REF_TO REF_TO, so the depth is
    // counted here. A refused Enter is not paired with Leave; after a successful one, each branch
    // runs down to the Leave below, which is why the results are collected in `ok`.
    if (!Enter())
        return false;
    bool ok = false;
    if (Is(Kw::ARRAY)) {
        ok = ArrayType(enumScope);
    } else if (Is(Kw::REF_TO)) {
        NodeGuard node(*this, NodeKind::RefType);
        Advance();
        ok = TypeSpec(enumScope);
    } else if (Is(Kw::STRUCT)) {
        ok = StructType();
    } else if (Is(Tok::LParen)) {
        ok = EnumValues(enumScope);
    } else if (VendorReference()) {
        NodeGuard node(*this, NodeKind::RefType);
        Advance();
        Advance();
        ok = TypeSpec(enumScope);
    } else if (Is(Tok::Identifier)) {
        ok = NamedType(enumScope);
    } else {
        ok = Fail("type expected");
    }
    Leave();
    return ok;
}

// POINTER TO and REFERENCE TO: told as what they are, and read as REF_TO.
bool Parser::VendorReference()
{
    // Looking ahead for TO leaves POINTER and REFERENCE usable as ordinary names. No token is
    // taken here, and returning true after the error lets the type be read on as a reference.
    if (!(IsIdentifier("POINTER") || IsIdentifier("REFERENCE")) || Peek(1).kind != Tok::Keyword || Peek(1).keyword != Kw::TO)
        return false;
    if (!m_reporter.Stopped())
        // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal + a string temporary.
        m_reporter.Error(code::kVendorExtension, Cur().line, Cur().column,
                         std::string("'")
                             .append(IsIdentifier("POINTER") ? "POINTER" : "REFERENCE")
                             .append(" TO' is not IEC 61131-3: use REF_TO"));
    return true;
}

// NAME, STRING[10], STRING(10), INT(0..10), INT(a := 1, b := 2), ns.NAME
bool Parser::NamedType(int enumScope)
{
    // The node starts as a plain named type and changes its kind in place once the brackets show
    // what it is. The inner block closes the DottedName before the brackets are read, so their
    // contents are not placed under the name.
    NodeGuard node(*this, NodeKind::NamedType);
    {
        NodeGuard name(*this, NodeKind::DottedName);
        NameLeaf();
        while (Is(Tok::Dot) && Peek(1).kind == Tok::Identifier) {
            Advance();
            NameLeaf();
        }
    }
    if (Accept(Tok::LBracket)) {
        m_tree[node.id].kind = NodeKind::StringType;
        return Expression() && Expect(Tok::RBracket, "']'", "after the string length");
    }
    if (!Is(Tok::LParen))
        return true;
    const Tok next = Peek(1).kind;
    const Tok after = Peek(2).kind;
    // Two tokens after '(' tell an enumeration from a range or length. INT(a := 1, b := 2) has a
    // name and ':=' and is an enumeration; INT(LO..HI) has a name and '..' and goes on to the
    // expression below.
    if (next == Tok::Identifier && (after == Tok::Assign || after == Tok::Comma || after == Tok::RParen)) {
        m_tree[node.id].kind = NodeKind::EnumType;
        // Passing false makes the values children of the node that is already open, instead of
        // opening a second EnumType.
        return EnumValues(enumScope, false);
    }
    Advance();
    // A length is assumed until '..' is seen: STRING(10) stays a StringType, while INT(0..10)
    // becomes a SubrangeType after the 0 has been read.
    m_tree[node.id].kind = NodeKind::StringType;
    if (!Expression())
        return false;
    if (Is(Tok::DotDot)) {
        m_tree[node.id].kind = NodeKind::SubrangeType;
        Advance();
        if (!Expression())
            return false;
    }
    return Expect(Tok::RParen, "')'", "to close the range");
}

// (A, B := 2, C)
bool Parser::EnumValues(int enumScope, bool open)
{
    // Opened by hand because the node is needed in one of the two cases only; the result waits in
    // `ok` so that the node is closed after a fault too.
    const NodeId type = open ? m_tree.Open(NodeKind::EnumType, Cur()) : kNoNode;
    const bool ok = EnumValueList();
    if (type != kNoNode)
        m_tree.Close(type, m_prevEnd, m_panic);
    (void)enumScope;
    return ok;
}

// Starts at the '(' and goes past the ')'. Values are declared in scope 0, but a new group keeps
// those of one enumeration together. Explicit values such as B := 2 are parsed into the tree and
// not evaluated here.
bool Parser::EnumValueList()
{
    Advance();
    const int group = m_facts.NewGroup();
    do {
        NodeGuard node(*this, NodeKind::EnumValue);
        Name value;
        if (!ExpectName(value, "enumeration value expected"))
            return false;
        Declare(value, SymbolKind::EnumValue, 0, group, node.id);
        if (Accept(Tok::Assign) && !Expression())
            return false;
    } while (Accept(Tok::Comma));
    return Expect(Tok::RParen, "')'", "to close the enumeration");
}

bool Parser::StructType()
{
    const Token opener = Cur();
    NodeGuard node(*this, NodeKind::StructType);
    Advance();
    IsIdentifier("OVERLAP") && (Advance(), true);
    Open(Kw::END_STRUCT);
    const int group = m_facts.NewGroup();
    while (!AtStop()) {
        m_panic = false;
        const std::size_t before = Cur().offset;
        if (!FieldDecl(group))
            Recover();
        EnsureProgress(before);
    }
    // The ';' is left alone because END_STRUCT ends a type, not a declaration: the caller may
    // still have to read an initialiser and checks for the ';' itself.
    ExpectEnd(Kw::END_STRUCT, opener, false);
    // Faults in fields have been recovered from in the loop, so the enclosing declaration can go
    // on as if the type were whole.
    return true;
}

// name [AT address] : type [:= initialiser];
bool Parser::FieldDecl(int group)
{
    NodeGuard node(*this, NodeKind::Field);
    const std::size_t first = m_facts.declarations.size();
    Name field;
    if (!ExpectName(field, "field name expected"))
        return false;
    // Fields carry scope -1, so they do not count as declarations of any scope; the group ties
    // together the fields of one structure.
    Declare(field, SymbolKind::Field, -1, group, node.id);
    if (Is(Kw::AT)) {
        Advance();
        if (Is(Tok::DirectAddress))
            LeafHere(NodeKind::Literal, Tok::DirectAddress);
        if (!Expect(Tok::DirectAddress, "direct address", "after AT"))
            return false;
    }
    if (!(Expect(Tok::Colon, "':'", "after the field name") && TypeSpec(-1)))
        return false;
    const NodeId type = m_tree.LastClosed();
    NodeId init = kNoNode;
    if (Accept(Tok::Assign)) {
        if (!Initialiser())
            return false;
        init = m_tree.LastClosed();
    }
    SetTypeOf(first, type, init);
    return Expect(Tok::Semicolon, "';'", "after the field declaration");
}

// ARRAY [low..high, ...] OF type, and ARRAY [*] OF type.
bool Parser::ArrayType(int enumScope)
{
    NodeGuard node(*this, NodeKind::ArrayType);
    Advance();
    if (!Expect(Tok::LBracket, "'['", "after ARRAY"))
        return false;
    do {
        NodeGuard range(*this, NodeKind::Range);
        // In a do-while loop `continue` jumps to the condition, so a comma is still taken and
        // ARRAY [*, *] reads two ranges.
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
    NodeGuard node(*this, NodeKind::ArrayInit);
    Advance();
    do {
        // An integer directly before '(' is a repeat count: in [3(0), 7] the count 3 becomes a
        // literal leaf and the 0 its repeated value. Empty parentheses, as in 3(), are accepted,
        // and the value may itself be an array or a structure.
        if (Is(Tok::Integer) && Peek(1).kind == Tok::LParen) {
            NodeGuard repeat(*this, NodeKind::RepeatInit);
            LeafHere(NodeKind::Literal, Tok::Integer);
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
    NodeGuard node(*this, NodeKind::StructInit);
    Advance();
    do {
        NodeGuard field(*this, NodeKind::FieldInit);
        if (!Is(Tok::Identifier))
            return Fail("field name expected");
        NameLeaf();
        if (!Expect(Tok::Assign, "':='", "after the field name") || !Initialiser())
            return false;
    } while (Accept(Tok::Comma));
    return Expect(Tok::RParen, "')'", "to close the structure initialiser");
}

// TYPE name : type [:= initialiser]; ... END_TYPE
void Parser::TypeDecl()
{
    const Token opener = Cur();
    NodeGuard node(*this, NodeKind::TypeBlock);
    Advance();
    Open(Kw::END_TYPE);
    const bool recordUses = m_recordUses;
    m_recordUses = false;
    while (!AtStop()) {
        m_panic = false;
        const std::size_t before = Cur().offset;
        if (!TypeDef())
            Recover();
        EnsureProgress(before);
    }
    m_recordUses = recordUses;
    ExpectEnd(Kw::END_TYPE, opener);
}

// name : type [:= initialiser];
bool Parser::TypeDef()
{
    NodeGuard node(*this, NodeKind::TypeDef);
    const std::size_t first = m_facts.declarations.size();
    Name name;
    if (!ExpectName(name, "type name expected"))
        return false;
    DeclarePou(name, SymbolKind::Type, node.id);
    if (!(Expect(Tok::Colon, "':'", "after the type name") && TypeSpec(0)))
        return false;
    const NodeId type = m_tree.LastClosed();
    NodeId init = kNoNode;
    if (Accept(Tok::Assign)) {
        if (!Initialiser())
            return false;
        init = m_tree.LastClosed();
    }
    // Found by index, because TypeSpec may have added fields or enumeration values to the list
    // since the name was declared. This also sets the one symbol directly, without a pass over
    // those additions.
    Symbol& symbol = m_facts.declarations[first];
    symbol.type = type;
    symbol.init = init;
    return Expect(Tok::Semicolon, "';'", "after the type declaration");
}

// CONFIGURATION name [globals] RESOURCE ... | TASK / PROGRAM ...
// [VAR_ACCESS] [VAR_CONFIG] END_CONFIGURATION
void Parser::Configuration()
{
    const Token opener = Cur();
    NodeGuard node(*this, NodeKind::Configuration);
    Advance();
    Name name;
    // Remembers the place of the symbol before it is declared, so that its `opens` can be set once
    // the scope exists. Without a name nothing is declared, and the place must not be used.
    const std::size_t symbol = m_facts.declarations.size();
    const bool named = ExpectName(name, "configuration name expected");
    if (named)
        DeclarePou(name, SymbolKind::Configuration, node.id);
    else
        Recover();
    Open(Kw::END_CONFIGURATION);
    const int outerOwner = m_owner;
    m_owner = m_facts.NewScope(0, ScopeKind::Configuration);
    const int scope = m_owner;
    ScopeSpan(scope, node.id, name);
    if (named)
        m_facts.declarations[symbol].opens = scope;
    const bool recordUses = m_recordUses;
    m_recordUses = false;
    ConfigurationElements(Kw::END_CONFIGURATION, true);
    m_recordUses = recordUses;
    ExpectEnd(Kw::END_CONFIGURATION, opener);
    EndScope(scope);
    m_owner = outerOwner;
}

// The declarations of a configuration (which may hold resources) or of a
// resource, up to its END_ word.
void Parser::ConfigurationElements(Kw end, bool resources)
{
    // The caller's END_ word is left for its ExpectEnd. AtStop is asked after the known elements,
    // and a word that stops this construct then ends the loop without a fault being reported here.
    while (!Is(Tok::End) && !Is(end)) {
        const std::size_t before = Cur().offset;
        m_panic = false;
        if (IsVarSection())
            VarSection(0, true, m_owner);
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
    NodeGuard node(*this, NodeKind::Resource);
    Advance();
    const Name name = Is(Tok::Identifier) ? NameOf(Cur()) : Name{};
    // The comma expressions make NameLeaf count as true, so the chain takes tokens in order and
    // stops at the first part that is missing.
    const bool ok = Is(Tok::Identifier) && (NameLeaf(), true) && (Accept(Kw::ON) || Fail("ON expected after the resource name"))
                    && (Is(Tok::Identifier) || Fail("processor type expected after ON")) && (NameLeaf(), true);
    if (!ok && !Is(Tok::Identifier))
        Fail("resource name expected");
    if (!ok)
        Recover();
    Open(Kw::END_RESOURCE);
    const int outerOwner = m_owner;
    m_owner = m_facts.NewScope(outerOwner, ScopeKind::Resource);
    const int scope = m_owner;
    ScopeSpan(scope, node.id, name);
    // The resource is declared in the enclosing scope, hence outerOwner: m_owner already stands
    // for the scope that the resource opens.
    if (!name.text.empty())
        Declare(name, SymbolKind::Resource, outerOwner, -1, node.id).opens = scope;
    ConfigurationElements(Kw::END_RESOURCE, false);
    ExpectEnd(Kw::END_RESOURCE, opener);
    EndScope(scope);
    m_owner = outerOwner;
}

// TASK name (INTERVAL := t, SINGLE := s, PRIORITY := n);
void Parser::TaskDecl()
{
    NodeGuard node(*this, NodeKind::Task);
    Advance();
    // The parameters have the form of call arguments, so INTERVAL := t is read by Arguments as a
    // formal argument. No symbol is declared for the task.
    const bool ok = (Is(Tok::Identifier) || Fail("task name expected")) && (NameLeaf(), true)
                    && (!Is(Tok::LParen) || Arguments()) && Expect(Tok::Semicolon, "';'", "after the task");
    if (!ok)
        Recover();
}

// PROGRAM [RETAIN | NON_RETAIN] name [WITH task] : type [(bindings)];
void Parser::ProgramConfig()
{
    NodeGuard node(*this, NodeKind::ProgramConfig);
    Advance();
    if (!Accept(Kw::RETAIN))
        Accept(Kw::NON_RETAIN);
    bool ok = (Is(Tok::Identifier) || Fail("program instance name expected")) && (NameLeaf(), true);
    if (ok && Accept(Kw::WITH))
        ok = Is(Tok::Identifier) ? (NameLeaf(), true) : Fail("task name expected after WITH");
    // The program type may be qualified, as in ns.Main, so it is read as a path. The bindings go
    // through Arguments, which handles both := and =>.
    ok = ok && Expect(Tok::Colon, "':'", "after the program instance name") && AccessPath()
         && (!Is(Tok::LParen) || Arguments()) && Expect(Tok::Semicolon, "';'", "after the program configuration");
    if (!ok)
        Recover();
}

}  // namespace seqcheck
