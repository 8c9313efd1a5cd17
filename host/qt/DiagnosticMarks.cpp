/*
 * Turns the diagnostics of the compile control and of the checker into editor marks, in two
 * stages. CompileMarks and CheckMarks bring both kinds into one zero-based form, then an
 * OnShownLines overload moves the marks to the lines on screen. Both overloads share Placed and
 * differ only in how they look a line up. Apart from that, SeqBlockViewport picks the views that
 * qualify, by the stored class of the object whose identifier ends the document's path.
 */
#include "host/qt/DiagnosticMarks.h"

#include "platform/afx/DocView.h"
#include "platform/edit/SECEdit.h"
#include "platform/edit/SECEditViewport.h"
#include "platform/objsvc/Objects.h"
#include "platform/objsvc/Oid.h"
#include "platform/objsvc/Store.h"

#include <algorithm>

namespace vedra {

namespace {

// A zero-based mark with "error CODE: message" or "warning CODE: message".
secedit::LineDiagnostic Mark(int line, int column, bool error, const std::string& code, const std::string& message)
{
    return {line - 1, std::max(0, column - 1), (error ? "error " : "warning ") + code + ": " + message};
}

}  // namespace

std::vector<secedit::LineDiagnostic> CompileMarks(const std::vector<afx::CompileDiagnostic>& diagnostics)
{
    std::vector<secedit::LineDiagnostic> marks;
    marks.reserve(diagnostics.size());
    for (const afx::CompileDiagnostic& d : diagnostics)
        marks.push_back(Mark(d.line, d.column, d.error, d.code, d.message));
    return marks;
}

namespace {

// Where a line of the text a checker read stands: its shown line and what stands there in its place.
using LinePlace = std::function<bool(int line, int& shown, std::string& within)>;

// Keeps the order of the marks and leaves out those that `place` refuses.
std::vector<secedit::LineDiagnostic> Placed(std::vector<secedit::LineDiagnostic> marks, const LinePlace& place)
{
    std::vector<secedit::LineDiagnostic> shown;
    shown.reserve(marks.size());
    std::string link;
    for (secedit::LineDiagnostic& mark : marks) {
        int line = 0;
        if (!place(mark.line, line, link))
            continue;
        // A column in generated code means nothing on the link's line, so it goes to 0: "error E1:
        // x" inside link L1 becomes "in link L1: error E1: x".
        if (!link.empty()) {
            mark.column = 0;
            mark.message = "in link " + link + ": " + mark.message;
        }
        mark.line = line;
        shown.push_back(std::move(mark));
    }
    return shown;
}

}  // namespace

std::vector<secedit::LineDiagnostic> OnShownLines(std::vector<secedit::LineDiagnostic> marks, const SECEdit& model)
{
    return Placed(std::move(marks), [&model](int line, int& shown, std::string& within) {
        return model.MapCompiledLine(line, shown, within);
    });
}

std::vector<secedit::LineDiagnostic> OnShownLines(std::vector<secedit::LineDiagnostic> marks,
                                                  const secedit::CheckedText& checked)
{
    return Placed(std::move(marks), [&checked](int line, int& shown, std::string& within) {
        // Placed reuses one string for all marks, so a link name left from an earlier mark would
        // be put on this one.
        within.clear();
        shown = line;
        // Without a mapping the line number passes through unchanged and unchecked.
        if (!checked.mapped)
            return true;
        if (line < 0 || line >= static_cast<int>(checked.lines.size()))
            return false;
        shown = checked.lines[static_cast<std::size_t>(line)].line;
        within = checked.lines[static_cast<std::size_t>(line)].within;
        return true;
    });
}

std::vector<secedit::LineDiagnostic> CheckMarks(const std::vector<seqcheck::Diagnostic>& diagnostics)
{
    std::vector<secedit::LineDiagnostic> marks;
    marks.reserve(diagnostics.size());
    for (const seqcheck::Diagnostic& d : diagnostics)
        marks.push_back(Mark(d.line, d.column, d.severity == seqcheck::Severity::Error, d.code, d.message));
    return marks;
}

// Takes what follows the last backslash of the path: "A\42" gives "42", and a path without one is
// returned whole. The result is empty when the window is no CView or has no document.
std::string OpenedOid(CWnd& view)
{
    auto* shown = dynamic_cast<CView*>(&view);
    if (shown == nullptr || shown->GetDocument() == nullptr)
        return {};
    const std::string& path = shown->GetDocument()->GetPathName();
    const std::size_t cut = path.rfind('\\');
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

SECEditViewport* SeqBlockViewport(CWnd& view, objsvc::Store* store)
{
    auto* viewport = dynamic_cast<SECEditViewport*>(&view);
    std::uint64_t oid = 0;
    // The tests run left to right, so the identifier is parsed only for a viewport with a model
    // and a store to ask.
    if (viewport == nullptr || viewport->GetModel() == nullptr || store == nullptr || !ParseOid(OpenedOid(view), oid))
        return nullptr;
    const std::optional<std::string> objectClass = store->ClassOf(oid);
    // An object for which the store gives no class yields null, like one of an unfitting class.
    return objectClass && CpoSEQ::FitsClass(*objectClass) ? viewport : nullptr;
}

}  // namespace vedra
