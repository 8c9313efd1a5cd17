// The code view: the window one code object is edited in. The document tells
// it the object's kind, and the view makes the kind's controller (which its
// viewport owns) and hands the object's language configuration to the
// editing component. It extends the host's View, Tools and Edit menus with
// the controller's items, checks the frame's menus with the security
// manager, switches the line-and-column pane, draws read-only code on grey
// and link lines in the link colour, and runs the Scope Parameters dialog.
#pragma once

#include "platform/corvo/CorvoViews.h"

#include <string>

class CMenu;
class CQuillController;
class CQuillDoc;
class CQuillModel;

// Code object kinds as the document sends them.
enum CodeObjectKind {
    kKindSTCode = 0,
    kKindSTTemplate = 1,
    kKindSEQBlock = 2,
    kKindTextObject = 3,
};

class CQuillView : public CCorvoViewEdit, public CCorvoViewCommon {
    DECLARE_DYNCREATE(CQuillView)
public:
    CQuillView() = default;

    CQuillDoc* GetQuillDocument() const;
    CQuillController* GetQuillController() const;

    // Remembers the kind and the identifier string it concerns and makes the
    // kind's controller in place of the one the view has.
    void SetObjectKind(int kind, const std::string& oid);
    const std::string& GetObjectOid() const { return m_objectOid; }
    int GetObjectKind() const { return m_objectKind; }

    // Copies the object's stored syntax colour file into the language file of
    // the "TEMP" directory and names the language after it.
    void ReadInCorrectConfig();

    // The viewport's creation step: the controller of the kind.
    BOOL CreateController() override;
    void DrawBlock(CDC* pDC, int line, const CRect& rect, std::string_view text,
                   SECEditColorRecord& record) override;
    void FillBackgroundRect(CDC* pDC, const CRect& rect, COLORREF colour) override;
    // Model changes made by a save are not shown while it runs.
    void OnUpdate(SECEdit* model, const SECEditUpdate& update) override;
    using CCorvoViewEdit::OnUpdate;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // A further window of an open document (Window > New Window) is told the
    // object's kind as the first one was, and takes the document's view mode.
    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

    SECEdit* GetModel() const override;
    COidHandle<CpoPObject> GetObjectHandle() const override;
    void OnCorvoPrint() override { OnFilePrint(); }

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnScopeParameters();
    // Print Expanded...: the last clean compile's texts, one of them printed.
    void OnFilePrintExpanded();

    // The last item of each frame menu after the latest extension (-1: none yet).
    int GetLastViewMenuItem() const { return m_lastViewItem; }
    int GetLastToolsMenuItem() const { return m_lastToolsItem; }
    int GetLastEditMenuItem() const { return m_lastEditItem; }

    DECLARE_MESSAGE_MAP()

private:
    // Which frame menu an extension works on.
    enum class MenuKind { View, Tools, Edit };
    void ExtendMenu(MenuKind kind);
    void ShareViewMode();
    void CheckMenuAccess(UINT nID);
    void SetLineColPaneStyle(UINT style);

    std::string m_objectOid;  // the identifier string SetObjectKind was given
    bool m_firstActivation = true;
    int m_objectKind = kKindSTCode;
    int m_lastFileItem = 57665;  // "E&xit"
    int m_lastViewItem = -1;
    int m_lastToolsItem = -1;
    int m_lastEditItem = -1;
};
