// The code model: the text of one open document. It colours the words inside
// question markers of ST templates in the "Substitution Questions" colour,
// finds the colour entries the view draws link lines with, searches without
// ever stopping on protected text (link lines and question markers), keeps
// the index of its link lines, and hands every change of its modified state
// to the document.
#pragma once

#include "platform/edit/SECEdit.h"
#include "quill/links/CheckedCode.h"
#include "quill/links/CompiledLines.h"
#include "quill/links/LinkLineIndex.h"

#include <optional>
#include <vector>

class CQuillDoc;

class CQuillModel : public SECEdit, public quill::links::IndexedLinkLines {
public:
    CQuillModel() = default;

    void SetDocument(CQuillDoc* pDoc) { m_pDocument = pDoc; }
    CQuillDoc* GetDocument() const { return m_pDocument; }

    // Set once by the document when it learns the kind; never cleared.
    void SetQuestionMarkerFlag(int flag) { m_questionMarkerFlag = flag; }
    void SetLinkColourFlag(int flag) { m_linkColourFlag = flag; }
    int GetQuestionMarkerFlag() const { return m_questionMarkerFlag; }
    int GetLinkColourFlag() const { return m_linkColourFlag; }
    int GetLinkColourIndex() const { return m_linkColourIndex; }
    int GetQuestionColourIndex() const { return m_questionColourIndex; }

    // Looks up the colour entries "Reference Links" and "Substitution
    // Questions" in the current language; a name not found keeps its index.
    void ResolveColorIndices();

    int ColorKeyword(int line, const char* lineText, const char* token, int tokenLength, int charsLeft,
                     int& colorPos, SECEditColorRuns& runs) override;
    void UpdateModifiedFlag() override;
    // The component's search, skipping every match that touches a link line
    // (a line it starts on, runs through or ends on) or a part of a question
    // marker; 0 when only such matches exist. Wrapping is told even when it
    // happened while skipping.
    BOOL FindText(int startLine, int startCol, int& foundLine, int& foundCol, const char* text,
                  SECEditFindOptions& options) override;
    // A replacement holding a marker byte that code may not take is refused
    // with a message.
    BOOL AcceptsReplacement(const std::string& text) override;
    // The document's reset: the text is kept, only marked not modified.
    void OnDeleteContents() override;
    // The shown line of every line of the last compiled text (null: the
    // compiled text was the shown text itself).
    void SetCompiledLines(std::optional<std::vector<quill::links::ShownLine>> lines) { m_compiledLines = std::move(lines); }
    bool MapCompiledLine(int compiledLine, int& shownLine, std::string& within) const override;
    // The shown text with every link block replaced by its link's code, as
    // the compile expands it; each link's code is read once while its block
    // stays unchanged.
    secedit::CheckedText GetCheckedText() override;
    // On a link line: the link, its template, whether the template changed
    // since the link was made, and its answers; inside a question marker:
    // the question and its type.
    std::string DescribeProtectedAt(int line, int column) const override;
    // The link lines of the text, kept as it changes.
    quill::links::LinkLineIndex& LinkLines() const override { return m_linkLines; }

private:
    // Whether the match of `length` characters at (line, column) touches
    // protected text.
    bool TouchesProtected(int line, int column, int length) const;

    CQuillDoc* m_pDocument = nullptr;  // the owning document, not owned
    std::optional<std::vector<quill::links::ShownLine>> m_compiledLines;
    quill::links::KeptLinkCode m_checkedLinks;
    int m_questionMarkerFlag = 0;
    int m_linkColourFlag = 0;
    // Colour entries "Reference Links" and "Substitution Questions"; the
    // language's first entry until they are looked up.
    int m_linkColourIndex = 0;
    int m_questionColourIndex = 0;
    bool m_reportingModified = false;  // true while the document is being told
    mutable quill::links::LinkLineIndex m_linkLines{*this};
};
