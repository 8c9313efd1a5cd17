/*
 * Finds the call around a place by lexing the lines above it into marks and walking those
 * backwards to a parenthesis that is still open. The callee before that parenthesis is turned into
 * a parameter list and a label, from the standard library's tables or from the symbols in the
 * callee's scope. The argument's own name, or else the commas before it, picks the current
 * parameter. Outputs are gathered apart and appended by Finish, so that parameter indexes follow
 * the order of the label.
 */
#include "platform/seqcheck/NavigationSignature.h"

#include <algorithm>

#include "platform/lexis/LineScanner.h"
#include "platform/seqcheck/NavigationParts.h"
#include "platform/seqcheck/StandardLibrary.h"
#include "platform/seqcheck/Text.h"

namespace seqcheck {
namespace {

// Bounds both the lexing and the backward walk: a call opened further up gives no signature.
constexpr int kLinesBack = 64;

// The places of the parentheses, commas and semicolons in code between
// `from` and `to`, and of the words (the place of their first byte).
struct Mark {
    std::size_t at;
    char c;  // '(', ')', ',', ';' or 'w' for a word
};

// `state` must be the lexical state at `from`, since a comment may have begun earlier; the state
// at each line's end is handed on to the next line. Marks come out in text order, which the
// backward walk of SignatureAt relies on.
std::vector<Mark> CodeMarks(std::string_view text, std::size_t from, std::size_t to, lexis::State state)
{
    std::vector<Mark> marks;
    while (from < to) {
        std::size_t end = text.find('\n', from);
        // The last line is cut at `to`, so a parenthesis that closes the call after the place
        // leaves no mark and the call still counts as open.
        end = end == std::string_view::npos || end > to ? to : end;
        const std::string_view line = text.substr(from, end - from);
        lexis::LineScanner scanner(lexis::StructuredText(), line, state);
        for (lexis::Piece piece; scanner.Next(piece);) {
            if (piece.kind == lexis::Piece::Word)
                marks.push_back({from + piece.start, 'w'});
            else if (piece.kind == lexis::Piece::Symbol && std::string_view("(),;").find(line[piece.start]) !=
                                                               std::string_view::npos)
                marks.push_back({from + piece.start, line[piece.start]});
        }
        state = scanner.End();
        from = end + 1;
    }
    return marks;
}

// The start of the line `lines` lines above the one holding `offset`, or 0 when there are fewer.
// The count must drop below zero, so with `lines` 0 the first newline met ends the walk and the
// result is the start of the offset's own line.
std::size_t LinesBack(std::string_view text, std::size_t offset, int lines)
{
    std::size_t at = std::min(offset, text.size());
    while (at > 0 && lines >= 0) {
        --at;
        if (text[at] == '\n')
            --lines;
    }
    return lines < 0 ? at + 1 : 0;
}

// NamedParameter cuts the name off again at the first space, so the text must begin with the name
// and a space.
void AddParam(Signature& signature, std::string name, std::string type, std::vector<std::string>& outputs, bool out)
{
    std::string text = std::move(name).append(" : ").append(type);
    (out ? outputs : signature.parameters).push_back(std::move(text));
}

// The label from the parameters: inputs in the parentheses, outputs after "=>".
void Finish(Signature& signature, const std::string& name, std::vector<std::string> outputs, bool extensible,
            const std::string& result)
{
    // Taken before the outputs are appended below, so it counts inputs and in-outs only.
    const std::size_t inputs = signature.parameters.size();
    signature.label = name + "(";
    for (std::size_t i = 0; i < inputs; ++i)
        signature.label.append(i == 0 ? "" : ", ").append(signature.parameters[i]);
    signature.label.append(extensible ? ", ...)" : ")");
    signature.extensible = extensible;
    for (std::size_t i = 0; i < outputs.size(); ++i)
        signature.label.append(i == 0 ? " => " : ", ").append(outputs[i]);
    if (!result.empty())
        signature.label.append(" : ").append(result);
    signature.inputs = inputs;
    // Outputs go last: for TON, IN and PT get indexes 0 and 1, Q and ET get 2 and 3, and `inputs`
    // is 2.
    for (std::string& output : outputs)
        signature.parameters.push_back(std::move(output));
}

}  // namespace

// The standard block is tried first, then the standard function, then the callee's scope; a callee
// with none of these has no signature.
std::optional<Signature> nav::SignatureOf(const Model& model, std::string_view text, const Callee& callee)
{
    Signature signature;
    std::vector<std::string> outputs;
    if (callee.standardBlock >= 0) {
        for (const StandardParam& param : StandardFunctionBlockAt(callee.standardBlock).params)
            AddParam(signature, std::string(param.name), nav::ParamText(model, param), outputs,
                     param.dir == ParamDir::Out);
        Finish(signature, callee.name, std::move(outputs), false, "");
        return signature;
    }
    if (callee.standardFunction) {
        // Read below without a test, so `standardFunction` may be set only for a name that
        // FindStandardFunction knows.
        const std::optional<StandardFunction> function = FindStandardFunction(callee.name);
        for (const StandardParam& param : function->params)
            AddParam(signature, std::string(param.name), nav::ParamText(model, param), outputs,
                     param.dir == ParamDir::Out);
        // A Void result becomes an empty string, for which Finish writes no result.
        const std::string result = function->result.kind == TypeKind::Void
                                       ? std::string()
                                       : nav::ParamText(model, {"", function->result, ParamDir::Out});
        Finish(signature, callee.name, std::move(outputs), function->extensible, result);
        return signature;
    }
    if (callee.scope < 0)
        return std::nullopt;
    // In-outs are listed among the inputs, and variables of other sections are passed over.
    for (const std::uint32_t s : model.symbols.InScope(callee.scope)) {
        const Symbol& symbol = model.symbols.Symbols()[s];
        if (symbol.kind == SymbolKind::Variable &&
            (symbol.section == Kw::VAR_INPUT || symbol.section == Kw::VAR_IN_OUT || symbol.section == Kw::VAR_OUTPUT))
            AddParam(signature, std::string(symbol.name.text), nav::TypeText(model, text, symbol, static_cast<int>(s)),
                     outputs, symbol.section == Kw::VAR_OUTPUT);
    }
    std::string result;
    if (callee.pou >= 0) {
        // Only a FUNCTION with a declared type gets a result, copied as the text writes it; other
        // callees leave it empty.
        const Symbol& pou = model.symbols.Symbols()[static_cast<std::size_t>(callee.pou)];
        if (pou.kind == SymbolKind::Pou && pou.pou == Kw::FUNCTION && pou.type != kNoNode)
            result = std::string(model.tree.TextOf(text, pou.type));
    }
    Finish(signature, callee.name, std::move(outputs), false, result);
    return signature;
}

namespace {

// The parameter the argument starting after `argumentStart` names, or -1.
int NamedParameter(const Signature& signature, std::string_view text, std::size_t argumentStart, std::size_t offset)
{
    std::size_t at = argumentStart;
    while (at < offset && !lexis::IsWordStart(text[at]))
        ++at;
    const std::size_t end = nav::WordEnd(text, at);
    std::size_t after = end;
    while (after < text.size() && (text[after] == ' ' || text[after] == '\t'))
        ++after;
    const std::string_view op = text.substr(after, 2);
    // The operator must start before the place: in `PT := 5` the name counts once the place is
    // past the ':'. Until then the position decides.
    if (at == end || (op != ":=" && op != "=>") || after >= offset)
        return -1;
    const std::string_view word = text.substr(at, end - at);
    for (std::size_t i = 0; i < signature.parameters.size(); ++i)
        if (SameName(std::string_view(signature.parameters[i]).substr(0, signature.parameters[i].find(' ')), word))
            return static_cast<int>(i);
    return -1;
}

}  // namespace

std::optional<Signature> SignatureAt(const Model& model, std::string_view text, std::size_t offset)
{
    offset = std::min(offset, text.size());
    const std::size_t from = LinesBack(text, offset, kLinesBack);
    // The text above the window is scanned for its state only, so that a comment opened up there
    // is still a comment here.
    const lexis::State state = lexis::StateScan(lexis::StructuredText()).End(text.substr(0, from), lexis::kCode);
    const std::vector<Mark> marks = CodeMarks(text, from, offset, state);
    // `depth` counts closed parentheses being walked through, `commas` those of the call itself.
    // For `LIMIT(0, ABS(x), ` the walk meets a comma, passes the pair of ABS at depth 1, meets the
    // second comma and stops at LIMIT's parenthesis with 2 commas: the parameter MX.
    int depth = 0;
    int commas = 0;
    std::size_t argumentStart = offset;
    for (std::size_t i = marks.size(); i-- > 0;) {
        const Mark& mark = marks[i];
        // A statement ended between any open parenthesis further up and the place, so the place is
        // in no call.
        if (mark.c == ';' && depth == 0)
            return std::nullopt;
        if (mark.c == ')')
            ++depth;
        if (mark.c == ',' && depth == 0) {
            // Walking backwards, the first comma met is the nearest one, and the current argument
            // starts right after it.
            if (commas == 0)
                argumentStart = mark.at + 1;
            ++commas;
        }
        if (mark.c != '(')
            continue;
        // This parenthesis belongs to a ')' already passed, so it is a closed pair before the
        // place.
        if (depth > 0) {
            --depth;
            continue;
        }
        if (commas == 0)
            argumentStart = mark.at + 1;
        const nav::Callee callee = nav::CalleeBefore(model, text, mark.at);
        std::optional<Signature> signature =
            callee.name.empty() ? std::nullopt : nav::SignatureOf(model, text, callee);
        // In `MAX(a, (b + c` the inner parenthesis has no callee; the walk goes on to MAX with
        // only the comma after `a` counted, which gives index 1.
        if (!signature) {
            commas = 0;  // a parenthesis of an expression: the call may stand further out
            argumentStart = mark.at;
            continue;
        }
        const int named = NamedParameter(*signature, text, argumentStart, offset);
        const int count = static_cast<int>(signature->parameters.size());
        // A name wins over the position. Past the last parameter an extensible function stays on
        // it: with two parameters and 4 commas the index is 1.
        signature->active = named >= 0                        ? named
                            : commas < count                  ? commas
                            : signature->extensible && count > 0         ? count - 1
                                                              : -1;
        return signature;
    }
    return std::nullopt;
}

}  // namespace seqcheck
