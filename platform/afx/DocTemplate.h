// Document templates: join a document class, a frame class and a view class under
// one resource id (document string, menu, toolbar), and open a path by making a
// document, a frame and a view and letting the document open the path.
#pragma once

#include "platform/afx/DocView.h"

#include <string>
#include <vector>

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                 const CRuntimeClass* pViewClass);
    ~CDocTemplate() override;

    UINT GetResourceID() const { return m_nIDResource; }
    // One "\n"-separated field of the document string (string resource nIDResource).
    BOOL GetDocString(std::string& rString, DocStringIndex index) const;
    // The menu the main frame shows for this template's documents (menu nIDResource), or null.
    CMenu* GetSharedMenu() { return m_menuShared.GetSafeHmenu() != nullptr ? &m_menuShared : nullptr; }

    // Makes a document, its frame and view; a null path makes a new, empty document.
    // Answers the document, or null (nothing left behind) when any step fails.
    virtual CDocument* OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible = TRUE);
    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);

    // The class of the frames this template makes.
    const CRuntimeClass* GetFrameClass() const { return m_pFrameClass; }

    void AddDocument(CDocument* pDoc);
    void RemoveDocument(CDocument* pDoc);
    const std::vector<CDocument*>& GetDocuments() const { return m_docList; }

protected:
    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    std::string m_strDocStrings;
    CMenu m_menuShared;
    std::vector<CDocument*> m_docList;
};

// A template whose documents each open in an MDI child frame of their own.
class CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    using CDocTemplate::CDocTemplate;
};
