/*
 * Keeps the last checked text with its diagnostics, its model and the place of each top-level
 * element, so that an edit inside one POU's statements need not cost a whole check. Diagnostics
 * answers from the cache for an unchanged text, otherwise tries CheckPart and falls back to
 * CheckWhole. CheckPart renews the diagnostics and elements but not the model, which ModelOf
 * rebuilds when it is next asked for. The element offsets and the diagnostics must describe m_text
 * at all times, as the next edit is measured against them.
 */
#include "platform/seqcheck/ModelCache.h"

#include <algorithm>

#include "platform/lexis/LineScanner.h"
#include "platform/seqcheck/Reporter.h"
#include "platform/seqcheck/Text.h"

namespace seqcheck {
namespace {

using Element = ModelCache::Element;

int LinesIn(std::string_view text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Where the END keyword that closes a POU ending at `end` starts, or npos
// when the POU does not end with one (a fault ran on past it).
std::size_t CloseStart(std::string_view text, std::size_t begin, std::size_t end)
{
    // Walks back over the word that ends at `end`: for a POU ending in END_PROGRAM it gives the
    // offset of its E. A bare "END_" does not count.
    std::size_t start = end;
    while (start > begin && lexis::IsWordByte(text[start - 1]))
        --start;
    const std::string_view word = text.substr(start, end - start);
    return word.size() > 4 && SameName(word.substr(0, 4), "END_") ? start : std::string_view::npos;
}

// A POU's statements and what stands before them, when it ends with its END keyword.
void ReadPou(const SyntaxTree& tree, std::string_view text, NodeId pou, Element& e)
{
    NodeId before = kNoNode;
    NodeId body = kNoNode;
    // Only the last child can be the body; `before` ends as the child next to it. An edit may lie
    // from the end of `before` to the END keyword. Any early return leaves the element not
    // editable.
    for (NodeId c = tree[pou].first; c != kNoNode; c = tree[c].next) {
        if (tree[c].next == kNoNode && tree[c].kind == NodeKind::Body)
            body = c;
        else
            before = c;
    }
    const std::size_t close = CloseStart(text, e.begin, e.end);
    if (body == kNoNode || before == kNoNode || close == std::string_view::npos || tree[body].end > close)
        return;
    e.editFrom = tree[before].end;
    e.editTo = close;
    e.bodyBegin = tree[body].begin;
    e.bodyEnd = std::max<std::size_t>(tree[body].begin, tree[body].end);
    e.editable = true;
}

std::vector<Element> ElementsOf(const SyntaxTree& tree, std::string_view text)
{
    std::vector<Element> elements;
    int line = 1;
    std::size_t counted = 0;
    // Counts on from the previous offset, so the calls must come in ascending order. In return the
    // whole text is counted just once.
    const auto lineAt = [&](std::size_t offset) {
        line += LinesIn(text.substr(counted, offset - counted));
        counted = offset;
        return line;
    };
    for (NodeId id = tree[tree.Root()].first; id != kNoNode; id = tree[id].next) {
        Element e;
        e.begin = tree[id].begin;
        e.end = std::max<std::size_t>(e.begin, tree[id].end);
        e.firstLine = lineAt(e.begin);
        e.lastLine = lineAt(e.end > e.begin ? e.end - 1 : e.begin);
        if (tree[id].kind == NodeKind::Pou)
            ReadPou(tree, text, id, e);
        elements.push_back(e);
    }
    // A POU that shares a line with its neighbour is checked with the whole text.
    for (std::size_t i = 0; i < elements.size(); ++i)
        elements[i].editable = elements[i].editable && (i == 0 || elements[i - 1].lastLine < elements[i].firstLine) &&
                               (i + 1 == elements.size() || elements[i].lastLine < elements[i + 1].firstLine);
    return elements;
}

bool WithinLines(int line, const Element& e) { return line >= e.firstLine && line <= e.lastLine; }

// Whether a diagnostic outside `e` names a line inside it.
bool PointsInto(const Diagnostic& d, const Element& e)
{
    if (d.openerLine != 0 && WithinLines(d.openerLine, e))
        return true;
    return std::any_of(d.notes.begin(), d.notes.end(), [&](const Note& n) { return WithinLines(n.line, e); });
}

void ShiftLines(Diagnostic& d, int after, int by)
{
    d.line += d.line > after ? by : 0;
    d.openerLine += d.openerLine > after ? by : 0;
    for (Note& n : d.notes)
        n.line += n.line > after ? by : 0;
}

// `text` with the `spans` (in order, not overlapping) cut down to their
// line ends, so that the lines and the columns of what stays do not move.
std::string LinesOnly(std::string_view text, const std::vector<std::pair<std::size_t, std::size_t>>& spans)
{
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    for (const auto& [from, to] : spans) {
        out.append(text.substr(at, from - at));
        out.append(static_cast<std::size_t>(LinesIn(text.substr(from, to - from))), '\n');
        at = to;
    }
    out.append(text.substr(at));
    return out;
}

}  // namespace

bool ModelCache::Same(std::string_view text, Mode mode) const
{
    return m_checked && mode == m_mode && text == m_text;
}

void ModelCache::CheckWhole(std::string_view text, Mode mode)
{
    // The model is built over the stored copy and not over the argument, because its names and
    // spans point into the text and have to outlive this call.
    m_text.assign(text);
    m_mode = mode;
    RebuildModel(m_text, mode, {}, m_model);
    m_built = true;
    m_diagnostics = m_model.diagnostics;
    // In other modes there are no elements, so CheckPart finds no POU and each changed text is
    // checked whole.
    m_elements = mode == Mode::CompilationUnit ? ElementsOf(m_model.tree, m_text) : std::vector<Element>{};
    m_checked = true;
    m_partial = false;
}

const std::vector<Diagnostic>& ModelCache::Diagnostics(std::string_view text, Mode mode)
{
    if (Same(text, mode))
        return m_diagnostics;
    if (!(m_checked && mode == m_mode && CheckPart(text)))
        CheckWhole(text, mode);
    return m_diagnostics;
}

const Model& ModelCache::ModelOf(std::string_view text, Mode mode)
{
    if (!Same(text, mode))
        CheckWhole(text, mode);
    else if (!m_built) {
        // After a partial check the diagnostics are current but the model is not, so it is rebuilt
        // over the stored text.
        RebuildModel(m_text, mode, {}, m_model);
        m_built = true;
    }
    return m_model;
}

// Finds the one changed stretch, checks a shortened text in which only the edited POU keeps its
// statements, and merges the result with the old diagnostics. A false return leaves the members
// untouched, so the caller can still run the whole check.
bool ModelCache::CheckPart(std::string_view text)
{
    const std::string_view old = m_text;
    const std::size_t shorter = std::min(old.size(), text.size());
    const std::size_t p = static_cast<std::size_t>(std::mismatch(old.begin(), old.begin() + shorter, text.begin()).first - old.begin());
    std::size_t s = 0;
    // The limit keeps the common end from overlapping the common start. From "x := 1;" to "x :=
    // 12;" p is 6 and s is 1, so the old range is empty at 6 and the new text there is "2".
    while (s < shorter - p && old[old.size() - 1 - s] == text[text.size() - 1 - s])
        ++s;
    const std::size_t oldTo = old.size() - s;
    const auto at = std::find_if(m_elements.begin(), m_elements.end(),
                                 [&](const Element& e) { return e.editable && e.editFrom <= p && oldTo <= e.editTo; });
    // A POU of more than half the text is checked faster with the whole text.
    if (at == m_elements.end() || 2 * (at->end - at->begin) > old.size() ||
        m_diagnostics.size() >= Reporter::kMaxDiagnostics)
        return false;
    const Element e = *at;
    const std::size_t k = static_cast<std::size_t>(at - m_elements.begin());
    for (const Diagnostic& d : m_diagnostics) {
        // A diagnostic kept from the old list must not depend on the edited statements. One that
        // lies in no element, or that points into this POU from another, could change with the
        // edit.
        const bool inside = std::any_of(m_elements.begin(), m_elements.end(),
                                        [&](const Element& x) { return WithinLines(d.line, x); });
        if (!inside || (!WithinLines(d.line, e) && PointsInto(d, e)))
            return false;  // told of the whole text, or of this POU from elsewhere
    }
    const std::ptrdiff_t delta = static_cast<std::ptrdiff_t>(text.size()) - static_cast<std::ptrdiff_t>(old.size());
    const int lineDelta = LinesIn(text.substr(p, text.size() - s - p)) - LinesIn(old.substr(p, oldTo - p));
    const auto moved = [&](std::size_t offset) { return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(offset) + delta); };

    // The other POUs' statements are left out; what they declare stays.
    std::vector<std::pair<std::size_t, std::size_t>> bodies;
    std::size_t cut = 0;  // bytes left out before this POU
    for (std::size_t j = 0; j < m_elements.size(); ++j) {
        if (j == k || !m_elements[j].editable)
            continue;
        const Element& x = m_elements[j];
        // The spans are offsets into the new text, so those after the edited POU are moved by the
        // change in length.
        bodies.emplace_back(j < k ? x.bodyBegin : moved(x.bodyBegin), j < k ? x.bodyEnd : moved(x.bodyEnd));
        // Line ends stay in the shortened text, so a body of 100 bytes with 4 of them adds 96 to
        // the cut.
        if (j < k)
            cut += x.bodyEnd - x.bodyBegin - static_cast<std::size_t>(LinesIn(old.substr(x.bodyBegin, x.bodyEnd - x.bodyBegin)));
    }
    const std::string part = LinesOnly(text, bodies);
    CheckOptions options;
    options.disabled.push_back(code::kUnusedVariable);  // the left-out statements used them
    const Model check = BuildModel(part, m_mode, options);
    const std::vector<Element> elements = ElementsOf(check.tree, part);
    // The edit may have changed the structure, for example by opening a comment that swallows the
    // END keyword. The partial result is used only if the element count is the same and this POU
    // still starts, ends and begins its statements where expected.
    if (check.diagnostics.size() >= Reporter::kMaxDiagnostics || elements.size() != m_elements.size() ||
        elements[k].begin + cut != e.begin || elements[k].end + cut != moved(e.end) || !elements[k].editable ||
        elements[k].editFrom + cut != e.editFrom)
        return false;
    // Offsets go back to those of the full text by adding the cut. The line numbers are already
    // right, because the line ends were kept.
    Element updated = elements[k];
    for (std::size_t* offset : {&updated.begin, &updated.end, &updated.editFrom, &updated.editTo, &updated.bodyBegin,
                                &updated.bodyEnd})
        *offset += cut;

    // The unused locals of this POU, from the POU alone (its lines are its own).
    const std::size_t lineStart = text.rfind('\n', updated.begin == 0 ? 0 : updated.begin - 1);
    const std::size_t from = lineStart == std::string_view::npos || updated.begin == 0 ? 0 : lineStart + 1;
    const std::size_t lineEnd = text.find('\n', updated.end);
    const std::size_t to = lineEnd == std::string_view::npos ? text.size() : lineEnd;
    // Everything outside the POU's lines is cut to line ends. What other elements declare is
    // missing here, so only the unused variable diagnostics are taken from this check.
    const std::vector<Diagnostic> alone = Check(LinesOnly(text, {{0, from}, {to, text.size()}}), m_mode);

    std::vector<Diagnostic> merged;
    for (const Diagnostic& d : m_diagnostics)
        if (d.line < e.firstLine)
            merged.push_back(d);
    const std::size_t first = merged.size();
    for (const Diagnostic& d : check.diagnostics)
        if (WithinLines(d.line, updated))
            merged.push_back(d);
    for (const Diagnostic& d : alone)
        if (d.code == code::kUnusedVariable && WithinLines(d.line, updated))
            merged.push_back(d);
    // Both checks contribute to this POU's part, so it is sorted by position. The diagnostics of
    // the lines before it are left as they stand.
    std::stable_sort(merged.begin() + static_cast<std::ptrdiff_t>(first), merged.end(),
                     [](const Diagnostic& a, const Diagnostic& b) {
                         return a.line != b.line ? a.line < b.line : a.column < b.column;
                     });
    for (const Diagnostic& d : m_diagnostics)
        if (d.line > e.lastLine) {
            merged.push_back(d);
            // Only lines below the old end of the POU move; references to lines above it keep
            // their numbers.
            ShiftLines(merged.back(), e.lastLine, lineDelta);
        }
    if (merged.size() >= Reporter::kMaxDiagnostics)
        return false;

    // No return to the whole check is possible from here on, so the members may now be changed.
    for (std::size_t j = k + 1; j < m_elements.size(); ++j) {
        Element& x = m_elements[j];
        for (std::size_t* offset : {&x.begin, &x.end, &x.editFrom, &x.editTo, &x.bodyBegin, &x.bodyEnd})
            *offset = moved(*offset);
        x.firstLine += lineDelta;
        x.lastLine += lineDelta;
    }
    m_elements[k] = updated;
    m_diagnostics = std::move(merged);
    // This comes after the last use of `old`, which is a view of m_text. The model's spans point
    // into the replaced text too, so m_built is cleared to make ModelOf rebuild it.
    m_text.assign(text);
    m_built = false;
    m_partial = true;
    return true;
}

}  // namespace seqcheck
