/*
 * Checks the code of one stored SEQ block and tells for each diagnostic where the editor shows the
 * line. FindBlock turns the path into a handle, and ReadBlock reads the compiled text and, if it
 * holds links, maps its lines to the shown text. Both run inside WithConfiguration; the check and
 * the printing then need only the BlockText they leave behind. ShownAt adds the editor's line to
 * diagnostics and notes alike.
 */
#include "host/cli/commands/CheckStoredBlock.h"

#include <memory>

#include "host/cli/commands/Command.h"
#include "host/cli/commands/Database.h"
#include "host/cli/commands/Files.h"
#include "platform/hostsvc/CompiledSource.h"
#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/Store.h"
#include "platform/objsvc/Transaction.h"
#include "platform/seqcheck/Diagnostics.h"
#include "quill/links/CompiledLines.h"
#include "quill/links/LinkReader.h"

namespace cli {
namespace {

constexpr int kFaultFound = 1;
constexpr int kCannotCheck = 2;

// The block's code as compiled and where each of its lines stands in the
// shown text (empty when the lines cannot be placed).
struct BlockText {
    std::string compiled;
    bool linked = false;  // the code holds links: its lines stand elsewhere when shown
    // Indexed by the compiled line, counted from zero.
    std::vector<quill::links::ShownLine> shownLines;
};

COidHandle<CpoSEQ> FindBlock(const std::string& path)
{
    // Only the part after the last backslash counts, so "A\B\ID" and "ID" name the same block. The
    // folders before it are not checked.
    const std::size_t slash = path.rfind('\\');
    const std::string identifier = slash == std::string::npos ? path : path.substr(slash + 1);
    COidHandleBase object;
    if (FAILED(object.DeStringify(identifier)))
        throw CommandError(path + ": \"" + identifier + "\" is not an object identifier");
    COidHandle<CpoSEQ> block;
    // The general handle is assigned to the typed one within a read transaction; if the result is
    // null, the block is reported as not found.
    objsvc::RunTransaction("CheckObject", objsvc::TransMode::Read, std::nullopt, OBJSVC_HERE("CheckStoredBlock"),
                           [&](CTransToken&) { block = object; });
    if (block.IsNull())
        throw CommandError(path + ": no SEQ block " + identifier + " in the configuration");
    return block;
}

BlockText ReadBlock(const COidHandle<CpoSEQ>& block)
{
    hostsvc::CompiledSource source;
    objsvc::RunTransaction("CheckStoredBlock", objsvc::TransMode::Read, std::nullopt, OBJSVC_HERE("CheckStoredBlock"),
                           [&](CTransToken&) { source = hostsvc::ReadCompiledSource(block); });
    BlockText text{source.expanded, !source.links.empty(), {}};
    // Without links the shown and the compiled lines are the same, so no map is needed and ShownAt
    // repeats the line number.
    if (!text.linked)
        return text;
    // The shown text and the spans of the links' code, as the editor builds
    // them; they place the compiled lines only when both expansions agree.
    quill::links::StoreLinkRenderer renderer;
    // Each rewrite gets a table of its own, so that neither works on entries of the other.
    quill::links::ReferenceTable shownTable;
    quill::links::ReferenceTable expandedTable;
    const quill::links::RecordRewrite shown =
        quill::links::LinksToDisplayedForm(source.stored, shownTable, renderer, quill::links::LinkRendering::Blocks);
    const quill::links::RecordRewrite expanded = quill::links::LinksToDisplayedForm(
        source.stored, expandedTable, renderer, quill::links::LinkRendering::ExpandedCode);
    // The spans are positions in expanded.text and fit the compiled source only if both texts are
    // equal. Otherwise the map stays empty and diagnostics are printed without a shown line.
    if (expanded.text == source.expanded)
        text.shownLines = quill::links::MapCompiledLines(shown.text, source.expanded, expanded.spans);
    return text;
}

// " (shown at line N)" or " (shown at line N, in the link NAME)"; empty when
// the line cannot be placed.
std::string ShownAt(const BlockText& text, int line)
{
    if (!text.linked)
        return " (shown at line " + std::to_string(line) + ")";
    const std::size_t index = static_cast<std::size_t>(line - 1);
    if (line < 1 || index >= text.shownLines.size())
        return {};
    const quill::links::ShownLine& shown = text.shownLines[index];
    return " (shown at line " + std::to_string(shown.line + 1) + (shown.within.empty() ? "" : ", in the link " + shown.within)
           + ")";
}

}  // namespace

bool OpensAsConfiguration(const std::string& location)
{
    const objsvc::DatabaseLocation place(location);
    // A server location is accepted without being opened, so a failure to connect comes up later,
    // when the block is read.
    if (place.IsServer())
        return true;
    if (!FileExists(location))
        return false;
    try {
        // The store is opened only to see whether that works, and the result is dropped. A
        // DatabaseError means the file is something else; other exceptions pass to the caller.
        objsvc::Store::Open(place, objsvc::OpenMode::Existing);
        return true;
    } catch (const objsvc::DatabaseError&) {
        return false;
    }
}

int CheckStoredBlock(const std::string& database, const std::string& path, const seqcheck::CheckOptions& options,
                     std::ostream& out, std::ostream& err)
{
    BlockText text;
    try {
        // A CommandError from the lookup or the reading ends in status 2; other exceptions go on
        // to the caller.
        WithConfiguration(database, [&](objsvc::Store&) { text = ReadBlock(FindBlock(path)); });
    } catch (const CommandError& e) {
        err << "quill: " << e.what() << std::endl;
        return kCannotCheck;
    }
    const std::vector<seqcheck::Diagnostic> diagnostics =
        seqcheck::Check(text.compiled, seqcheck::Mode::SeqBlock, options);
    for (const seqcheck::Diagnostic& d : diagnostics) {
        out << path << ':' << d.line << ':' << d.column << ": "
            << (d.severity == seqcheck::Severity::Error ? "error " : "warning ") << d.code << ": " << d.message
            << ShownAt(text, d.line) << '\n';
        for (const seqcheck::Note& n : d.notes)
            out << path << ':' << n.line << ':' << n.column << ": note: " << n.message << ShownAt(text, n.line) << '\n';
    }
    out << std::flush;
    // Warnings alone leave the status at 0.
    return seqcheck::HasError(diagnostics) ? kFaultFound : 0;
}

}  // namespace cli
