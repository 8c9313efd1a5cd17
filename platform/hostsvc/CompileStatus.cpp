/*
 * Turns the checker's diagnostics for one SEQ block into text for the output window or into plain
 * records, and renders two listings, numbered code and a cross-reference. FormatStatus indexes the
 * text once, hands that index to the diagnostic writer for each entry while it counts errors, and
 * closes with a summary. The status text and the records find the link behind a line through the
 * same span search, so both name the same link. Bytes are filtered for display only in the status
 * text.
 */
#include "platform/hostsvc/CompileStatus.h"

#include <algorithm>

namespace hostsvc {
namespace {

constexpr std::string_view kEol = "\r\n";

// The 1-based line `line` of `text` without its line end; empty past the end.
class LineIndex {
public:
    // Only a view of the text is kept, so the characters must outlive the index. A text that ends
    // in a line feed gets one more start, equal to its size, which reads as an empty last line.
    explicit LineIndex(std::string_view text) : m_text(text)
    {
        m_starts.push_back(0);
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n')
                m_starts.push_back(i + 1);
    }

    std::string_view Line(int line) const
    {
        if (line < 1 || static_cast<std::size_t>(line) > m_starts.size())
            return {};
        std::size_t start = m_starts[line - 1];
        std::size_t end = m_text.find('\n', start);
        std::string_view text = m_text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        return text;
    }

private:
    std::string_view m_text;
    std::vector<std::size_t> m_starts;
};

// A byte that may stand in a shown line: printable, or a tab; others (a
// lone CR, control bytes, bytes from 127 up) are shown as "?".
char Shown(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte == '\t' || (byte >= 32 && byte <= 126) ? c : '?';
}

std::string ShownText(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (char c : text)
        shown += Shown(c);
    return shown;
}

// A message may quote a "<" of the user's text; the output window would take
// it for the start of a text-object reference, so it is written out.
std::string ShownMessage(std::string_view message)
{
    std::string shown;
    for (char c : ShownText(message)) {
        if (c == '<')
            shown += "less-than";
        else
            shown += c;
    }
    return shown;
}

const LinkSpan* SpanOf(const std::vector<LinkSpan>* links, int line)
{
    if (links == nullptr)
        return nullptr;
    auto it = std::upper_bound(links->begin(), links->end(), line,
                               [](int l, const LinkSpan& span) { return l < span.firstLine; });
    if (it == links->begin())
        return nullptr;
    --it;
    return line <= it->lastLine ? &*it : nullptr;
}

void AppendDiagnostic(std::string& out, const StatusInput& input, const LineIndex& lines,
                      const seqcheck::Diagnostic& d)
{
    const std::string line = std::to_string(d.line);
    const std::string column = std::to_string(d.column);
    out += "(" + line + ":" + column + ":" + input.blockOid + ") ";
    out += d.severity == seqcheck::Severity::Error ? "error " : "warning ";
    out += d.code + ": " + ShownMessage(d.message);
    out += kEol;

    const std::string detail = "  <" + line + ":>(" + line + ":" + column + ")  ";
    const std::string_view source = lines.Line(d.line);
    // ShownText swaps byte for byte, so columns hold; spelling out "<" as in a message would push
    // the rest of the line away from its caret.
    out += detail + ShownText(source) + std::string(kEol);
    // Column 4 gives three spaces before the caret, columns 0 and 1 give none. Tabs of the source
    // are copied into the padding so that both lines widen alike.
    std::string caret(static_cast<std::size_t>(std::max(0, d.column - 1)), ' ');
    for (std::size_t i = 0; i < caret.size() && i < source.size(); ++i)
        if (source[i] == '\t')
            caret[i] = '\t';
    out += detail + caret + "^" + std::string(kEol);
    if (const LinkSpan* span = SpanOf(input.links, d.line))
        out += detail + "in link " + ShownText(span->linkName) + " of template " + ShownText(span->templateName)
               + std::string(kEol);
}

std::string Count(std::size_t n, const char* word)
{
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

std::vector<afx::CompileDiagnostic> DiagnosticData(const StatusInput& input)
{
    std::vector<afx::CompileDiagnostic> data;
    if (input.diagnostics == nullptr)
        return data;
    data.reserve(input.diagnostics->size());
    for (const seqcheck::Diagnostic& d : *input.diagnostics) {
        afx::CompileDiagnostic item;
        item.code = d.code;
        item.error = d.severity == seqcheck::Severity::Error;
        item.line = d.line;
        item.column = d.column;
        item.message = d.message;
        item.object = input.blockOid;
        if (const LinkSpan* span = SpanOf(input.links, d.line)) {
            item.link = span->linkName;
            item.linkTemplate = span->templateName;
        }
        for (const seqcheck::Note& n : d.notes)
            item.notes.push_back({n.line, n.column, n.message});
        data.push_back(std::move(item));
    }
    return data;
}

std::string FormatStatus(const StatusInput& input)
{
    // Null diagnostics are read as an empty list and give "0 errors, 0 warnings".
    static const std::vector<seqcheck::Diagnostic> none;
    const std::vector<seqcheck::Diagnostic>& diagnostics = input.diagnostics != nullptr ? *input.diagnostics : none;
    LineIndex lines(input.text);
    std::string out;
    std::size_t errors = 0;
    for (const seqcheck::Diagnostic& d : diagnostics) {
        AppendDiagnostic(out, input, lines, d);
        errors += d.severity == seqcheck::Severity::Error ? 1 : 0;
    }
    const std::size_t warnings = diagnostics.size() - errors;
    const char* what = input.compile ? "Compilation" : "Syntax check";
    out += std::string(what) + " of " + ShownText(input.blockName) + ": " + Count(errors, "error") + ", "
           + Count(warnings, "warning");
    if (errors == 0 && input.compile)
        out += "; the compiled code is stored";
    out += kEol;
    return out;
}

std::string LineNumbersText(std::string_view text)
{
    LineIndex lines(text);
    // A last line without a line feed counts too: "a\nb" has 2 lines, "a\n" has 1, and an empty
    // text has none and gives an empty result.
    int count = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    if (!text.empty() && text.back() != '\n')
        ++count;
    const std::size_t width = std::to_string(std::max(count, 1)).size();
    std::string out;
    out.reserve(text.size() + static_cast<std::size_t>(count) * (width + 4));
    for (int line = 1; line <= count; ++line) {
        std::string number = std::to_string(line);
        out.append(width - number.size(), ' ');
        out += number;
        out += "  ";
        out += lines.Line(line);
        out += kEol;
    }
    return out;
}

namespace {

void AppendLines(std::string& out, const char* label, const std::vector<int>& lines)
{
    out += label;
    if (lines.empty())
        out += " -";
    // Appended one piece at a time: GCC 12 warns falsely (-Wrestrict) on a
    // literal + a string temporary.
    for (int line : lines)
        out.append(" ").append(std::to_string(line));
}

}  // namespace

std::string CrossReferenceText(const std::vector<seqcheck::CrossReferenceEntry>& entries)
{
    std::string out;
    for (const seqcheck::CrossReferenceEntry& entry : entries) {
        out += entry.name;
        AppendLines(out, "  read:", entry.readLines);
        AppendLines(out, "  written:", entry.writtenLines);
        out += kEol;
    }
    return out;
}

}  // namespace hostsvc
