// The code model: the text of one open document, with the flags the document
// sets by the object's kind (question-marker colouring for templates, link
// colouring for templates and SEQ blocks) and the colour entries the view
// draws link lines and question markers with.
#pragma once

#include "platform/edit/SECEdit.h"

class CQuillDoc;

class CQuillModel : public SECEdit {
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

    // The document's reset: the text is kept, only marked not modified.
    void OnDeleteContents() override;

private:
    CQuillDoc* m_pDocument = nullptr;  // the owning document, not owned
    int m_questionMarkerFlag = 0;
    int m_linkColourFlag = 0;
    // Colour entries "Reference Links" and "Substitution Questions"; the
    // language's first entry until they are looked up.
    int m_linkColourIndex = 0;
    int m_questionColourIndex = 0;
};
