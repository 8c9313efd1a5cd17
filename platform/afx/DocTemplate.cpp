/*
 * Turns three runtime classes and one resource id into a working document, frame and view.
 * OpenDocumentFile makes the document, then the frame, whose creation makes the view from the
 * context that CreateNewFrame hands down, and only then lets the document load. Until loading
 * succeeds this code owns the document; afterwards the document deletes itself when its last view
 * goes. AddDocument and RemoveDocument keep the list and each document's back pointer in step.
 */
#include "platform/afx/DocTemplate.h"

#include "platform/afx/Resources.h"
#include "platform/afx/WaitCursor.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

// The resources are read while the template is made, under the resource module current then.
CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    AfxLoadString(nIDResource, m_strDocStrings);
    m_menuShared.LoadMenu(nIDResource);
}

CDocTemplate::~CDocTemplate()
{
    // The documents are not deleted, only cut loose: a later ~CDocument finds a null template and
    // skips RemoveDocument.
    for (CDocument* doc : std::vector<CDocument*>(m_docList))
        doc->m_pDocTemplate = nullptr;
}

// Steps over index separators. With "a\nbc\nd" and index 1 the first separator is at 1, so start
// is 2, end is 4 and the field is "bc". An absent field answers FALSE, an empty one TRUE.
BOOL CDocTemplate::GetDocString(std::string& rString, DocStringIndex index) const
{
    size_t start = 0;
    for (int i = 0; i < index; ++i) {
        start = m_strDocStrings.find('\n', start);
        if (start == std::string::npos) {
            rString.clear();
            return FALSE;
        }
        ++start;
    }
    size_t end = m_strDocStrings.find('\n', start);
    rString = m_strDocStrings.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return TRUE;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    auto* doc = dynamic_cast<CDocument*>(m_pDocClass != nullptr ? m_pDocClass->CreateObject() : nullptr);
    if (doc != nullptr)
        AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd*)
{
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewDocTemplate = this;
    auto* frame = dynamic_cast<CFrameWnd*>(m_pFrameClass != nullptr ? m_pFrameClass->CreateObject() : nullptr);
    if (frame == nullptr)
        return nullptr;
    context.m_pCurrentFrame = frame;
    if (!frame->LoadFrame(m_nIDResource, 0, nullptr, &context)) {
        delete frame;
        return nullptr;
    }
    // From here the frame deletes itself in PostNcDestroy; until LoadFrame succeeds the failure
    // path above does it.
    frame->m_bAutoDelete = TRUE;
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

CDocument* CDocTemplate::OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible)
{
    CDocument* doc = CreateNewDocument();
    if (doc == nullptr)
        return nullptr;
    // Until the frame holds it, the document is deleted here on failure.
    doc->m_bAutoDelete = FALSE;
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    if (frame == nullptr) {
        delete doc;
        return nullptr;
    }
    BOOL opened = FALSE;
    if (lpszPathName == nullptr) {
        opened = doc->OnNewDocument();
    } else {
        CWaitCursor wait;
        opened = doc->OnOpenDocument(lpszPathName);
    }
    if (!opened) {
        // The view leaves the document as its frame goes. With m_bAutoDelete FALSE that does not
        // delete the document, so the delete below is the only one.
        frame->DestroyWindow();
        delete doc;
        return nullptr;
    }
    doc->m_bAutoDelete = TRUE;
    if (lpszPathName != nullptr)
        doc->SetPathName(lpszPathName);
    InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    m_docList.push_back(pDoc);
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    std::erase(m_docList, pDoc);
    // A document that has since joined another template keeps that link.
    if (pDoc->m_pDocTemplate == this)
        pDoc->m_pDocTemplate = nullptr;
}
