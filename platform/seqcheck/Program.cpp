/*
 * Joins the texts into one string, has Check read it as a single compilation unit and maps the
 * reported lines back to the text they fall in. The mapping rests on the table of first lines, so
 * string and line count must advance in step. The result is then grouped by text.
 */
#include "platform/seqcheck/Program.h"

#include <algorithm>
#include <string>

namespace seqcheck {

std::vector<ProgramDiagnostic> CheckProgram(std::span<const std::string_view> texts, CheckOptions options)
{
    std::string joined;
    std::vector<int> firstLine;  // per text: its first line in `joined`
    int lines = 1;
    for (std::string_view text : texts) {
        firstLine.push_back(lines);
        joined += text;
        // Without this newline the last token of one text could fuse with the first of the next.
        if (!text.empty() && text.back() != '\n')
            joined += '\n';
        lines += static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        if (!text.empty() && text.back() != '\n')
            ++lines;
    }
    options.closed = true;
    options.firstLines = firstLine;
    const auto fileOf = [&](int line) {
        return static_cast<std::size_t>(std::upper_bound(firstLine.begin(), firstLine.end(), line) - firstLine.begin()) - 1;
    };
    std::vector<ProgramDiagnostic> result;
    for (Diagnostic& d : Check(joined, Mode::CompilationUnit, options)) {
        const std::size_t file = texts.empty() ? 0 : fileOf(d.line);
        const int offset = texts.empty() ? 0 : firstLine[file] - 1;
        d.line -= offset;
        // 0 means that there is no opener, so it is not mapped.
        if (d.openerLine > 0)
            d.openerLine = d.openerLine - firstLine[fileOf(d.openerLine)] + 1;
        for (Note& n : d.notes)
            n.line = n.line - firstLine[fileOf(n.line)] + 1;
        result.push_back({file, std::move(d)});
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const ProgramDiagnostic& a, const ProgramDiagnostic& b) { return a.file < b.file; });
    return result;
}

}  // namespace seqcheck
