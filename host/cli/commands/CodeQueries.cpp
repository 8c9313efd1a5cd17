/*
 * Answers one query about a piece of code by building a model of it and asking that model. A query
 * about a name first turns the line and column into an offset and the offset into a symbol;
 * completion needs only the offset, and the outline neither.
 */
#include "host/cli/commands/CodeQueries.h"

#include "platform/seqcheck/Navigation.h"

#include <algorithm>

namespace cli {
namespace {

// The zero-based place of a name, as the other script commands write places.
void PrintPlace(const seqcheck::Name& name, std::ostream& out)
{
    out << name.line - 1 << ' ' << name.column - 1 << '\n';
}

}  // namespace

bool RunCodeQuery(std::string_view query, std::string_view text, bool seqBlock, int line, int column,
                  std::ostream& out)
{
    // An unknown query is turned away before the model is built and before anything is printed, so
    // the caller can still treat it in another way.
    if (query != "complete" && query != "hover" && query != "definition" && query != "references" &&
        query != "outline")
        return false;
    const seqcheck::Model model =
        seqcheck::BuildModel(text, seqBlock ? seqcheck::Mode::SeqBlock : seqcheck::Mode::CompilationUnit);
    const std::size_t offset = seqcheck::OffsetAt(text, line, column);
    if (query == "complete") {
        // The tab is written only when a detail follows it.
        for (const seqcheck::Completion& c : seqcheck::Complete(model, text, offset))
            out << c.label << (c.detail.empty() ? "" : "\t") << c.detail << '\n';
    } else if (query == "outline") {
        for (const seqcheck::OutlineEntry& entry : seqcheck::Outline(model, text))
            out << std::string(static_cast<std::size_t>(2 * entry.depth), ' ') << entry.kind << ' ' << entry.name.text
                << ' ' << entry.name.line - 1 << '\n';
    } else {
        const int symbol = seqcheck::SymbolAt(model, text, offset);
        // A negative index means that no symbol stands at the place. Otherwise it is an index into
        // the model's symbol list, which the definition query uses directly.
        if (symbol < 0) {
            out << "none\n";
        } else if (query == "hover") {
            out << seqcheck::Describe(model, text, symbol) << '\n';
        } else if (query == "definition") {
            PrintPlace(model.symbols.Symbols()[static_cast<std::size_t>(symbol)].name, out);
        } else {
            for (const seqcheck::Name& name : seqcheck::References(model, text, symbol))
                PrintPlace(name, out);
        }
    }
    return true;
}

}  // namespace cli
