#include "host/qt/DiagnosticMarks.h"

#include "platform/afx/DocView.h"
#include "platform/base/CodeMarkers.h"
#include "platform/edit/SECEdit.h"
#include "platform/edit/SECEditViewport.h"
#include "platform/objsvc/Objects.h"
#include "platform/objsvc/Oid.h"
#include "platform/objsvc/Store.h"

#include <charconv>
#include <optional>

namespace vedra {
namespace {

// The number at `at` of `text`, moving `at` past it; nullopt when none stands there.
std::optional<int> NumberAt(std::string_view text, std::size_t& at)
{
    int value = 0;
    const auto [end, fault] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (fault != std::errc() || value < 1)
        return std::nullopt;
    at = static_cast<std::size_t>(end - text.data());
    return value;
}

// The zero-based diagnostic a status line "(LINE:COLUMN..." opens with.
std::optional<secedit::LineDiagnostic> StatusMark(const std::string& text)
{
    std::size_t at = 1;
    if (text.empty() || text[0] != '(')
        return std::nullopt;
    const std::optional<int> line = NumberAt(text, at);
    if (!line || at >= text.size() || text[at] != ':')
        return std::nullopt;
    ++at;
    const std::optional<int> column = NumberAt(text, at);
    const std::size_t close = text.find(") ", at);
    if (!column || close == std::string::npos)
        return std::nullopt;
    std::string message = text.substr(close + 2);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.pop_back();
    return secedit::LineDiagnostic{*line - 1, *column - 1, std::move(message)};
}

}  // namespace

std::vector<secedit::LineDiagnostic> CompileMarks(const std::vector<afx::OutputLine>& lines,
                                                  const std::string& target)
{
    std::vector<secedit::LineDiagnostic> marks;
    for (const afx::OutputLine& line : lines) {
        if (line.target != target)
            continue;
        if (std::optional<secedit::LineDiagnostic> mark = StatusMark(line.text))
            marks.push_back(std::move(*mark));
    }
    return marks;
}

std::vector<secedit::LineDiagnostic> OnShownLines(std::vector<secedit::LineDiagnostic> marks, const SECEdit& model)
{
    std::vector<secedit::LineDiagnostic> shown;
    shown.reserve(marks.size());
    std::string link;
    for (secedit::LineDiagnostic& mark : marks) {
        int line = 0;
        if (!model.MapCompiledLine(mark.line, line, link))
            continue;
        if (!link.empty()) {
            mark.column = 0;
            mark.message = "in link " + link + ": " + mark.message;
        }
        mark.line = line;
        shown.push_back(std::move(mark));
    }
    return shown;
}

std::vector<secedit::LineDiagnostic> CheckMarks(const std::vector<seqcheck::Diagnostic>& diagnostics)
{
    std::vector<secedit::LineDiagnostic> marks;
    marks.reserve(diagnostics.size());
    for (const seqcheck::Diagnostic& d : diagnostics) {
        const char* severity = d.severity == seqcheck::Severity::Error ? "error " : "warning ";
        marks.push_back({d.line - 1, std::max(0, d.column - 1), severity + d.code + ": " + d.message});
    }
    return marks;
}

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
    if (viewport == nullptr || viewport->GetModel() == nullptr || store == nullptr || !ParseOid(OpenedOid(view), oid))
        return nullptr;
    const std::optional<std::string> objectClass = store->ClassOf(oid);
    return objectClass && CpoSEQ::FitsClass(*objectClass) ? viewport : nullptr;
}

bool ShowsCheckedLines(SECEditViewport& viewport)
{
    std::string text;
    viewport.GetModel()->GetEditText(text);
    return !codetext::HoldsMarkerByte(text);
}

}  // namespace vedra
