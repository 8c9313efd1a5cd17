#include "quill/editing/QuillModel.h"

#include "quill/document/QuillDoc.h"
#include "quill/links/LinkMarkers.h"
#include "quill/links/MarkerBytes.h"
#include "quill/links/ProtectedText.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"
#include "quill/resources/StringTable.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>
#include <utility>

namespace {

// The index of the first colour entry named `name`, or -1.
int FirstColorNamed(const SECEditLangConfig& lang, const std::string& name)
{
    for (int i = 0; i < lang.GetColorCount(); ++i) {
        const SECEditColorEntry* entry = lang.GetColor(i);
        if (entry != nullptr && entry->name == name)
            return i;
    }
    return -1;
}

} // namespace

void CQuillModel::ResolveColorIndices()
{
    const SECEditLangConfig& lang = *GetLangPtr();
    if (int index = FirstColorNamed(lang, quill::LoadString(quill::IDS_LINK_COLOUR_ENTRY)); index >= 0)
        m_linkColourIndex = index;
    if (int index = FirstColorNamed(lang, quill::LoadString(quill::IDS_QUESTION_COLOUR_ENTRY)); index >= 0)
        m_questionColourIndex = index;
}

// A word inside a question marker takes the question colour whatever the
// language says of it; lines without a marker after the word cost one scan.
int CQuillModel::ColorKeyword(int line, const char* lineText, const char* token, int tokenLength, int charsLeft,
                              int& colorPos, SECEditColorRuns& runs)
{
    if (tokenLength > 0 && m_questionMarkerFlag != 0 && charsLeft > 0 &&
        std::memchr(token, quill::links::kQuestionMarker, static_cast<std::size_t>(charsLeft)) != nullptr) {
        const int length = GetLineLength(line);
        const int column = length - charsLeft;
        if (quill::IsInsideQuestionMarker(std::string_view(lineText, static_cast<std::size_t>(length)), column)) {
            FillWhiteLength(runs, colorPos);
            runs.Append(tokenLength, m_questionColourIndex);
            return tokenLength;
        }
    }
    return SECEdit::ColorKeyword(line, lineText, token, tokenLength, charsLeft, colorPos, runs);
}

bool CQuillModel::MapCompiledLine(int compiledLine, int& shownLine, std::string& within) const
{
    if (!m_compiledLines)
        return SECEdit::MapCompiledLine(compiledLine, shownLine, within);
    if (compiledLine < 0 || compiledLine >= static_cast<int>(m_compiledLines->size()))
        return false;
    const quill::links::ShownLine& shown = (*m_compiledLines)[static_cast<std::size_t>(compiledLine)];
    shownLine = shown.line;
    within = shown.within;
    return true;
}

secedit::CheckedText CQuillModel::GetCheckedText()
{
    std::string shown;
    GetEditText(shown);
    if (m_pDocument == nullptr)
        return {std::move(shown), {}, false};
    m_checkedLinks.KeepFor(shown);
    return quill::links::CompiledFromShown(shown, m_pDocument->GetReferences(), m_checkedLinks);
}

// A change of the text that makes it modified marks the document modified
// (which takes the object's locks). The document then marks the model
// unmodified again: from there on its own flag tells of unsaved changes, so
// that a whole-text replacement, which leaves the model unmodified, can never
// clear it, and a document already modified is not marked again on every
// key. A modified state set without a change of the text stays the model's.
void CQuillModel::UpdateModifiedFlag()
{
    SECEdit::UpdateModifiedFlag();
    if (m_pDocument == nullptr || m_reportingModified || !IsModified() || m_pDocument->CDocument::IsModified())
        return;
    if (!CanUndo() && !CanRedo())
        return;
    m_reportingModified = true;
    m_pDocument->SetModifiedFlag(TRUE);
    // The document refused the change (another editor holds the object): the
    // text goes back to what it was, as if the key had never arrived.
    if (!m_pDocument->CDocument::IsModified() && m_pDocument->IsReadOnly()) {
        SealUndo();
        Undo();
        FreeUndoBuffers();
        SetModified(FALSE);
    }
    m_reportingModified = false;
}

// A match touches a link line when any line from its first to its last one
// (an end at column 0 of a line included) is a link line, and a question
// marker when it starts inside one or holds a marker byte.
bool CQuillModel::TouchesProtected(int line, int column, int length) const
{
    if (quill::IsProtectedIn(*this, line, column, false))
        return true;
    int endLine = line;
    int endColumn = column;
    for (int left = length; left > 0;) {
        if (quill::IsLinkLineOf(*this, endLine))
            return true;
        const int lineLeft = GetLineLength(endLine) - endColumn;
        if (left <= lineLeft || endLine + 1 >= GetLineCount()) {
            endColumn += std::min(left, lineLeft);
            break;
        }
        left -= lineLeft + 2;
        ++endLine;
        endColumn = 0;
    }
    if (quill::IsLinkLineOf(*this, endLine))
        return true;
    std::string matched;
    GetTextBlock(matched, line, column, endLine, endColumn);
    return matched.find(quill::links::kQuestionMarker) != std::string::npos;
}

// Each protected match is skipped by searching again just after it (or, going
// backwards, before it); the search gives up when it meets a skipped match
// a second time, that is when it has gone round the whole text.
BOOL CQuillModel::FindText(int startLine, int startCol, int& foundLine, int& foundCol, const char* text,
                           SECEditFindOptions& options)
{
    std::set<std::pair<int, int>> skipped;
    bool wrapped = false;
    int line = startLine;
    int column = startCol;
    while (true) {
        if (!SECEdit::FindText(line, column, foundLine, foundCol, text, options))
            return FALSE;
        wrapped = wrapped || options.bWrapped != FALSE;
        if (!TouchesProtected(foundLine, foundCol, options.nMatchLength)) {
            options.bWrapped = wrapped ? TRUE : FALSE;
            return TRUE;
        }
        if (!skipped.insert({foundLine, foundCol}).second)
            return FALSE;
        line = foundLine;
        column = options.bForward ? foundCol + 1 : foundCol;
        if (options.bForward && !IsLineColValid(line, column, 0)) {
            line = foundLine + 1;
            column = 0;
            if (!IsLineColValid(line, column, 0)) {
                if (!options.bWrap)
                    return FALSE;
                line = 0;
                wrapped = true;
            }
        }
    }
}

BOOL CQuillModel::AcceptsReplacement(const std::string& text)
{
    const std::optional<quill::links::MarkerRule> rule =
        m_pDocument != nullptr ? m_pDocument->CodeMarkerRule() : std::nullopt;
    if (!rule || !quill::links::HasStrayMarkerBytes(text, *rule))
        return TRUE;
    quill::ReportMessage(QUILL_HERE("QuillModel"), quill::IDS_MARKER_BYTE_IN_CODE);
    return FALSE;
}

void CQuillModel::OnDeleteContents()
{
    SetModified(FALSE);
}
