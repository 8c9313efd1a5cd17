// CCorvoDoc: the editor framework's document of one configuration object: its
// read-only state decided from the object and the user's rights, its title, and
// the host's output window.
#pragma once

#include "platform/afx/DocView.h"
#include "platform/corvo/HalvInterfaces.h"
#include "platform/objsvc/Oid.h"

class CCorvoDoc : public CDocument {
    DECLARE_DYNAMIC(CCorvoDoc)
public:
    CCorvoDoc() = default;
    ~CCorvoDoc() override;

    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // Read-only when the object is read-only or the user may not write it; for a
    // null handle, when the user holds no "Write" right at all. Runs inside the
    // caller's transaction: object-store failures reach its bracket.
    void SetReadOnly(const COidHandleBase& object);
    BOOL IsReadOnly() const { return m_readOnly; }
    void SetTitle(const char* lpszTitle) override { CDocument::SetTitle(lpszTitle); }

    // Called when the user picks a line of the output window that leads here.
    virtual void GoToMessageLine(const char* lpszMessage) {}
    // The same for a line that names a line of the shown code (zero-based):
    // a line of the Find or Where Used tab.
    virtual void GoToShownLine(int line) {}

    // The host's output window (null without a host application); the document
    // keeps its reference until ReleaseOutputWindow or its end.
    IHalvOutputWindow* GetOutputWindow();
    void ReleaseOutputWindow();

private:
    bool m_readOnly = false;
    IHalvOutputWindow* m_output = nullptr;
};
