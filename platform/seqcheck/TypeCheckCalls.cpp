// Calls of functions, function blocks and methods: the callee, the
// arguments in the formal and the positional form, the outputs given with
// '=>', and the generic signatures of the standard library.
#include <algorithm>

#include "platform/seqcheck/Text.h"
#include "platform/seqcheck/TypeChecker.h"

namespace seqcheck {
namespace {

// These two may be named in any formal call without being declared; CheckArguments types their
// values and then skips them.
bool IsImplicitParam(std::string_view name) { return SameName(name, "EN") || SameName(name, "ENO"); }

// What a VAR_IN_OUT may be given: a variable, an element or a member of one.
bool IsVariable(NodeKind kind)
{
    // Only the outermost node counts, so a variable in parentheses is a Paren and does not
    // qualify.
    return kind == NodeKind::NameRef || kind == NodeKind::Member || kind == NodeKind::Index || kind == NodeKind::Deref;
}

}  // namespace

// The inputs, in-outs and outputs of a POU or method, in their order.
TypeChecker::Signature TypeChecker::PouSignature(int symbol, TypeId result)
{
    Signature s;
    s.name = Sym(symbol).name.text;
    // With EXTENDS, parameters may come from a base that this scope does not list, so the
    // signature is not known and CheckArguments reports nothing against it.
    s.known = Sym(symbol).opens >= 0 && !m_symbols.ScopeOf(Sym(symbol).opens).inherits;
    s.result = result;
    // Decides whether too few positional arguments are an error: functions and methods need them
    // all, a function block does not.
    s.function = Sym(symbol).kind == SymbolKind::Method || Sym(symbol).pou == Kw::FUNCTION;
    if (Sym(symbol).opens < 0)
        return s;
    for (const std::uint32_t member : m_symbols.InScope(Sym(symbol).opens)) {
        const Symbol& m = Sym(static_cast<int>(member));
        if (m.kind != SymbolKind::Variable)
            continue;
        Param p;
        p.name = m.name.text;
        p.type = TypeOfSymbol(static_cast<int>(member));
        // Only these three sections are parameters; other variables of the scope are skipped. The
        // order of declaration is kept because positional arguments are matched by it.
        if (m.section == Kw::VAR_INPUT)
            p.dir = ParamDir::In;
        else if (m.section == Kw::VAR_IN_OUT)
            p.dir = ParamDir::InOut;
        else if (m.section == Kw::VAR_OUTPUT)
            p.dir = ParamDir::Out;
        else
            continue;
        s.params.push_back(p);
    }
    return s;
}

TypeChecker::Signature TypeChecker::BlockSignature(TypeId fb)
{
    const Type& t = m_types[fb];
    // A block declared in the text is described by its symbol, a standard one by its table entry.
    // A type with neither gives an empty signature whose `known` is false, which turns the
    // argument checks off.
    if (t.standard < 0)
        return t.symbol >= 0 ? PouSignature(t.symbol, Elementary(TypeKind::Void)) : Signature{};
    Signature s;
    s.name = t.name;
    s.known = true;
    s.result = Elementary(TypeKind::Void);
    for (const StandardParam& sp : StandardFunctionBlockAt(t.standard).params) {
        Param p;
        p.name = sp.name;
        p.type = Elementary(sp.type.kind);
        p.dir = sp.dir;
        s.params.push_back(p);
    }
    return s;
}

// What is called: a function (the user's or a standard one), a function
// block instance, a method of an instance, an element of an array of
// instances.
TypeChecker::Signature TypeChecker::SignatureOf(NodeId callee)
{
    const Node& c = N(callee);
    if (c.kind == NodeKind::NameRef) {
        const std::string_view name = TextOf(callee);
        // The text's own names come first, so a declaration named like a standard function hides
        // it, even when it turns out not to be callable.
        const int symbol = m_symbols.Lookup(m_scope, name);
        if (symbol >= 0) {
            // The callee name is not passed to Expr on this path, so its use, and for an instance
            // its type, are recorded here.
            ++m_uses[static_cast<std::size_t>(symbol)];
            const Symbol& s = Sym(symbol);
            if (s.kind == SymbolKind::Pou && s.pou == Kw::FUNCTION)
                return PouSignature(symbol, TypeOfSymbol(symbol));
            if (s.kind == SymbolKind::Method)
                return PouSignature(symbol, TypeOfSymbol(symbol));
            if (s.kind == SymbolKind::Variable) {
                const TypeId type = Base(TypeOfSymbol(symbol));
                m_model.nodeTypes[callee] = type;
                return m_types.KindOf(type) == TypeKind::FunctionBlock ? BlockSignature(type) : Signature{};
            }
            return {};
        }
        if (const auto f = FindStandardFunction(name)) {
            Signature s;
            s.name = f->name;
            s.known = true;
            s.function = true;
            s.generic = f->generic;
            s.extensible = f->extensible;
            s.resultGeneric = f->result.generic;
            // A result given only as a family has no single type, so it stays unknown. A result of
            // type T is filled in by CheckArguments once the arguments have bound T.
            s.result = f->result.family ? kUnknownType : Elementary(f->result.kind);
            for (const StandardParam& sp : f->params) {
                Param p;
                p.name = sp.name;
                p.type = Elementary(sp.type.kind);
                p.generic = sp.type.generic;
                p.family = sp.type.family;
                p.of = sp.type.of;
                s.params.push_back(p);
            }
            return s;
        }
        // Without the closed option an unresolved name may be declared elsewhere, so it passes
        // silently and its arguments are only typed. The three names excepted here are never
        // reported.
        if (m_options.closed && !SameName(name, "REF") && !SameName(name, "ADR")
            && !SameName(name, "SIZEOF"))
            Error(code::kUnknownCallee, callee, Quoted(name) + " is neither a function nor a function block instance");
        return {};
    }
    if (c.kind == NodeKind::Member) {
        const NodeId base = c.first;
        const NodeId member = N(base).next;
        const TypeId owner = Expr(base);
        // A member that is not a Name, such as the bit in a.3, cannot be called.
        if (member == kNoNode || N(member).kind != NodeKind::Name)
            return {};
        const MemberInfo info = LookupMember(owner, TextOf(member));
        if (!info.found) {
            // Reported only when the owner's members are known; otherwise the missing name proves
            // nothing.
            if (info.known)
                Error(code::kUnknownCallee, member,
                      Quoted(TextOf(member)) + " is not a method of " + Quoted(TextOf(base)) + " (" + m_types.Name(owner) + ")");
            return {};
        }
        if (info.method)
            return PouSignature(info.symbol, info.type);
        // A member that is not a method can still be called when it holds a function block
        // instance.
        const TypeId type = Base(info.type);
        return m_types.KindOf(type) == TypeKind::FunctionBlock ? BlockSignature(type) : Signature{};
    }
    // Other callees, such as an element of an array of instances, are judged by the type of the
    // whole expression.
    const TypeId type = Base(Expr(callee));
    return m_types.KindOf(type) == TypeKind::FunctionBlock ? BlockSignature(type) : Signature{};
}

TypeId TypeChecker::CallType(NodeId node)
{
    const NodeId callee = N(node).first;
    const NodeId arguments = callee == kNoNode ? kNoNode : N(callee).next;
    const Signature signature = SignatureOf(callee);
    TypeId result = signature.known ? signature.result : kUnknownType;
    // Runs even for an unknown signature, because it also types the argument expressions. The
    // result goes in by reference so that a generic function's T can replace it.
    CheckArguments(signature, node, arguments, result);
    return result;
}

// Works in two passes: the loop types each argument, matches it to a parameter and marks it in
// `given`; the checks after it look at what was left out. For an unknown signature only the typing
// is done.
void TypeChecker::CheckArguments(const Signature& sig, NodeId call, NodeId arguments, TypeId& result)
{
    if (arguments == kNoNode)
        return;
    TypeId generic = kUnknownType;  // T as the arguments bind it
    bool genericSeen = false;
    std::vector<bool> given(sig.params.size(), false);
    std::size_t positional = 0;
    bool formal = false;
    // Gives the parameter index of the n-th positional argument, counting from 0 and passing over
    // outputs. For an input, an output and an in-out, n = 1 gives index 2. There n = 2 gives -1,
    // or index 2 again when the function is extensible.
    const auto inputAt = [&](std::size_t n) -> int {
        std::size_t seen = 0;
        int last = -1;
        for (std::size_t i = 0; i < sig.params.size(); ++i) {
            if (sig.params[i].dir == ParamDir::Out)
                continue;
            if (seen++ == n)
                return static_cast<int>(i);
            last = static_cast<int>(i);
        }
        return sig.extensible ? last : -1;
    };
    const auto check = [&](int index, NodeId value, TypeId type, bool output) {
        const Param& p = sig.params[static_cast<std::size_t>(index)];
        // An in-out is written back to the caller, so a literal or a computed value has no place
        // to receive it.
        if (p.dir == ParamDir::InOut && !IsVariable(N(value).kind)) {
            Error(code::kInOutNotVariable, value,
                  "the VAR_IN_OUT " + std::string(p.name) + " of " + Quoted(sig.name) + " needs a variable, not "
                      + Quoted(TextOf(value)));
            return;
        }
        if (p.generic || p.family) {
            // T takes its family from the function, whereas a family parameter carries its own and
            // binds nothing.
            const Family family = p.generic ? sig.generic : p.of;
            if (!InFamily(m_types.KindOf(Base(type)), family)) {
                Error(code::kArgumentType, value,
                      Describe(type) + " cannot be passed to " + std::string(p.name) + " of " + Quoted(sig.name));
                return;
            }
            // An argument of unknown type leaves T as it was, so one unresolved name does not
            // spoil the check of the others.
            if (!p.generic || m_types.KindOf(Base(type)) == TypeKind::Unknown)
                return;
            // The first typed argument sets T, and each later one replaces it by the common type
            // of both. If there is none, the argument is reported and T keeps its earlier type for
            // those that follow.
            const TypeId common = genericSeen ? Common(generic, type) : Base(type);
            if (common == kUnknownType) {
                Error(code::kArgumentType, value,
                      Describe(type) + " cannot be passed to " + std::string(p.name) + " of " + Quoted(sig.name)
                          + " with " + Describe(generic));
                return;
            }
            generic = common;
            genericSeen = true;
            return;
        }
        // Fits takes the receiving type first. An input flows from argument to parameter, an
        // output from parameter to the caller's target, so the two types change places.
        const bool fits = output ? Fits(type, p.type, kNoNode) : Fits(p.type, type, value);
        if (!fits)
            Error(code::kArgumentType, value,
                  output ? "output " + std::string(p.name) + " of " + Quoted(sig.name) + " (" + m_types.Name(p.type)
                               + ") cannot be stored in " + Describe(type)
                         : Describe(type) + " cannot be passed to " + std::string(p.name) + " ("
                               + m_types.Name(p.type) + ") of " + Quoted(sig.name));
    };
    const auto find = [&](std::string_view name) -> int {
        for (std::size_t i = 0; i < sig.params.size(); ++i)
            if (SameName(sig.params[i].name, name))
                return static_cast<int>(i);
        return -1;
    };
    for (NodeId arg = N(arguments).first; arg != kNoNode; arg = N(arg).next) {
        const Node& a = N(arg);
        if (a.kind == NodeKind::FormalArgument || a.kind == NodeKind::OutputArgument) {
            const NodeId name = a.first;
            const NodeId value = name == kNoNode ? kNoNode : N(name).next;
            // Typed before any test can skip the argument, so names inside it are resolved even
            // when the callee or parameter is unknown.
            const TypeId type = Expr(value);
            if (!sig.known || name == kNoNode || IsImplicitParam(TextOf(name)))
                continue;
            const int index = find(TextOf(name));
            const bool output = a.kind == NodeKind::OutputArgument;
            // The form must match the direction: => only for outputs, := only for inputs and
            // in-outs. Q := x for an output Q is reported as not an input.
            if (index < 0 || (output != (sig.params[static_cast<std::size_t>(index)].dir == ParamDir::Out))) {
                Error(code::kUnknownParameter, name,
                      Quoted(TextOf(name)) + " is not " + (output ? "an output" : "an input") + " of " + Quoted(sig.name));
                continue;
            }
            // Only inputs and in-outs may not repeat; an output can be stored in several
            // variables.
            if (given[static_cast<std::size_t>(index)] && !output) {
                Error(code::kRepeatedParameter, name, Quoted(TextOf(name)) + " is given twice");
                continue;
            }
            given[static_cast<std::size_t>(index)] = true;
            formal = true;
            if (value != kNoNode && output)
                CheckWrite(value);
            if (value != kNoNode)
                check(index, value, type, output);
            continue;
        }
        const TypeId type = Expr(arg);
        if (!sig.known)
            continue;
        // Named arguments do not advance this count, so it numbers the unnamed ones alone.
        const int index = inputAt(positional++);
        if (index < 0) {
            Error(code::kArgumentCount, arg,
                  Quoted(sig.name) + " takes " + std::to_string(positional - 1) + " input"
                      + (positional - 1 == 1 ? "" : "s") + ", more are given");
            continue;
        }
        given[static_cast<std::size_t>(index)] = true;
        check(index, arg, type, false);
    }
    if (!sig.known)
        return;
    // In-outs count as inputs here, as they do in inputAt.
    const auto inputs = static_cast<std::size_t>(
        std::count_if(sig.params.begin(), sig.params.end(), [](const Param& p) { return p.dir != ParamDir::Out; }));
    // Applies only when no named argument was accepted, since the formal form may leave inputs
    // out. With three inputs and two positional arguments the message says 3 are taken and 2
    // given. Returning here avoids a second message about a missing in-out.
    if (sig.function && !formal && positional > 0 && positional < inputs) {
        Error(code::kArgumentCount, call,
              Quoted(sig.name) + " takes " + std::to_string(inputs) + " input" + (inputs == 1 ? "" : "s") + ", "
                  + std::to_string(positional) + (positional == 1 ? " is" : " are") + " given");
        return;
    }
    // Applies to function blocks as well as functions, in either form, because an in-out stands
    // for a variable of the caller.
    for (std::size_t i = 0; i < sig.params.size(); ++i)
        if (sig.params[i].dir == ParamDir::InOut && !given[i])
            Error(code::kMissingInOut, call,
                  "the VAR_IN_OUT " + std::string(sig.params[i].name) + " of " + Quoted(sig.name) + " is not given");
    // When no argument bound T the result is unknown, so the surrounding expression is not judged
    // by a guessed type.
    if (sig.resultGeneric)
        result = genericSeen && generic != Elementary(TypeKind::Void) ? generic : kUnknownType;
}

}  // namespace seqcheck
