// The stored and displayed forms of links and question markers, and the
// removal of link and question objects the text no longer uses.
#include "quill/document/QuillDoc.h"

#include "platform/base/CodeMarkers.h"
#include "platform/objsvc/LinkUsages.h"
#include "quill/editing/QuillController.h"
#include "quill/editing/QuillView.h"
#include "quill/links/LinkClipboardEditing.h"
#include "quill/links/LinkConversion.h"
#include "quill/links/LinkReader.h"
#include "quill/links/LinkRecords.h"
#include "quill/links/LinkText.h"
#include "quill/links/QuestionMarkers.h"
#include "quill/links/ReferenceCleanup.h"

#include <algorithm>

namespace links = quill::links;

namespace {

// The controller of the document's code view, or null.
CQuillController* ViewController(const CQuillDoc& doc)
{
    CQuillView* view = doc.GetCodeView();
    return view != nullptr ? dynamic_cast<CQuillController*>(view->GetController()) : nullptr;
}

// One line of the model's text, without its line end.
std::string ModelLine(const SECEdit& model, long line)
{
    std::string text;
    model.GetTextBlock(text, static_cast<int>(line), 0, static_cast<int>(line), -1);
    return text;
}

}  // namespace

quill::links::RecordRewrite CQuillDoc::RewriteLinks(std::string_view text, bool toStored)
{
    if (toStored)
        return links::LinksToStoredForm(text, m_references);
    links::StoreLinkRenderer renderer;
    CQuillController* controller = ViewController(*this);
    const bool expanded = controller != nullptr && controller->WantsExpandedRendering();
    links::RecordRewrite rewrite = links::LinksToDisplayedForm(
        text, m_references, renderer, expanded ? links::LinkRendering::ExpandedCode : links::LinkRendering::Blocks);
    if (expanded)
        m_expandedCodeSpans = rewrite.spans;
    return rewrite;
}

void CQuillDoc::ConvertLinks(bool toStored)
{
    links::RecordRewrite rewrite = RewriteLinks(ReadModelText(), toStored);
    if (rewrite.markerMet)
        ReplaceModelText(rewrite.text);
}

std::string CQuillDoc::ShownFromStored(std::string stored)
{
    links::NormalisedLinks normalised = links::NormaliseStoredLinkText(stored);
    if (normalised.droppedText)
        stored = std::move(normalised.text);
    normalised.text = std::string();
    links::RecordRewrite rewrite = RewriteLinks(stored, false);
    return rewrite.markerMet ? std::move(rewrite.text) : stored;
}

void CQuillDoc::NamesOids(bool toOids)
{
    if (m_templateOid.empty() || m_codeObject.IsNull())
        return;
    m_questions = links::ReadQuestionList(m_codeObject);
    const std::string text = ReadModelText();
    links::MarkerRewrite rewrite = toOids ? links::QuestionNamesToOids(text, m_questions)
                                          : links::QuestionOidsToNames(text, m_questions);
    if (rewrite.markerMet)
        ReplaceModelText(rewrite.text);
}

void CQuillDoc::OidsToNames()
{
    m_newQuestionNames.clear();
    if (m_codeObject.NotNull())
        links::DisconnectUnusedQuestions(m_codeObject, ReadModelText());
}

void CQuillDoc::DiscardNewQuestions()
{
    if (m_codeObject.NotNull())
        links::DisconnectNewQuestions(m_codeObject, m_newQuestionNames);
}

void CQuillDoc::UpdateTRLs(bool textMayHoldLinks)
{
    if (m_codeObject.IsNull()) {
        m_newReferences.Clear();
        return;
    }
    UpdateTRLs(textMayHoldLinks ? ReadModelText() : std::string());
}

void CQuillDoc::UpdateTRLs(std::string_view shown)
{
    if (m_codeObject.IsNull()) {
        m_newReferences.Clear();
        return;
    }
    // A link cut to a clipboard is kept while the clipboard still names it.
    const std::string clipboards = links::LinksNamedByClipboards();
    if (clipboards.empty()) {
        links::UpdateReferences(m_codeObject, m_references, shown, m_newReferences, this);
        return;
    }
    links::UpdateReferences(m_codeObject, m_references, std::string(shown).append(clipboards), m_newReferences, this);
}

void CQuillDoc::DeleteNewReferences()
{
    links::DeleteNewReferences(m_newReferences, this);
}

// The save's conversions before the text is written: question cleanup,
// question names and links to their stored form.
void CQuillDoc::ToStoredForm()
{
    OidsToNames();
    NamesOids(true);
    UpdateTRLs();
    ConvertLinks(true);
    m_references.Clear();
}

// The save's conversions after the text is written: everything shown again.
void CQuillDoc::KeepShownLinkLines(std::string_view stored)
{
    CQuillController* controller = ViewController(*this);
    if (controller != nullptr && controller->WantsExpandedRendering())
        return;  // the links are shown as their code, not as blocks
    std::vector<std::string_view> oids;
    std::size_t start = 0;
    std::size_t end = 0;
    for (std::size_t at = 0; links::FindRecord(stored, at, start, end); at = end + 1)
        oids.push_back(links::ParseStoredLink(stored.substr(start + 1, end - start - 1)).oid);
    // Each block's first line begins with the link start marker.
    const std::string shown = ReadModelText();
    std::vector<long> blockLines;
    long line = 0;
    for (std::size_t at = 0; at < shown.size(); ++line) {
        if (shown[at] == codetext::kLinkStart)
            blockLines.push_back(line);
        const std::size_t next = shown.find('\n', at);
        at = next == std::string::npos ? shown.size() : next + 1;
    }
    if (blockLines.size() != oids.size())
        return;  // not every record became a block: no line is kept rather than a wrong one
    std::vector<std::pair<std::string, long>> lines;
    lines.reserve(oids.size());
    for (std::size_t i = 0; i < oids.size(); ++i)
        lines.emplace_back(std::string(oids[i]), blockLines[i]);
    objsvc::KeepLinkLines(m_codeObject, lines);
}

void CQuillDoc::ToDisplayedForm()
{
    NamesOids(false);
    ConvertLinks(false);
    UpdateTRLs();
}

SECEditLineCol CQuillDoc::SaveCaretPosition()
{
    if (CQuillController* controller = ViewController(*this))
        m_savedCaret = controller->GetCaret();
    return m_savedCaret;
}

// Puts the caret back where it was, clamped to the rebuilt text, and off
// protected text: below a link block it stands on, or before the question
// marker it stands in.
void CQuillDoc::RestoreCaretPosition()
{
    CQuillController* controller = ViewController(*this);
    if (controller == nullptr)
        return;
    const int lastLine = std::max(0, m_model->GetLineCount() - 1);
    int line = std::clamp(m_savedCaret.nLine, 0, lastLine);
    int col = std::clamp(m_savedCaret.nCol, 0, std::max(0, m_model->GetLineLength(line)));
    auto lineAt = [&](long index) { return ModelLine(*m_model, index); };
    if (links::IsLinkLine(line, lineAt)) {
        // Down as the Down key moves off link lines: to the first line below
        // that is no link line (below a link line, a line is one when it
        // opens a block or carries the link prefix), keeping the column; the
        // end of the last line when the blocks run to the end.
        auto isLink = [&](long index) {
            const std::string text = lineAt(index);
            return links::IsOpeningLine(text) || links::HasLinkLinePrefix(text);
        };
        while (line < lastLine && isLink(line + 1))
            ++line;
        if (line == lastLine) {
            col = m_model->GetLineLength(line);
        } else {
            ++line;
            col = std::clamp(m_savedCaret.nCol, 0, std::max(0, m_model->GetLineLength(line)));
        }
    } else if (const auto marker = links::QuestionMarkerHolding(lineAt(line), static_cast<std::size_t>(col))) {
        col = static_cast<int>(marker->open);
    }
    controller->MoveCaret(line, col);
}
