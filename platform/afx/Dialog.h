// CDialog: a modal or modeless dialog made from a dialog template. DoModal builds the
// controls from the template, runs OnInitDialog and hands the dialog to the host
// UI, which lets the user (or a script) type, check and click until EndDialog.
// The dialog's logic reads and writes its controls by id.
#pragma once

#include "platform/afx/Controls.h"
#include "platform/afx/DialogTemplate.h"

#include <map>
#include <memory>
#include <string>

class CDialog;

// Carries one data exchange between a dialog's members and its controls.
class CDataExchange {
public:
    CDataExchange(CDialog* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    // Stops the exchange: UpdateData answers FALSE and the dialog stays open.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;  // TRUE: controls to members (and check); FALSE: members to controls
    CDialog* m_pDlgWnd;
    UINT m_idLastControl = 0;
};

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// value is the index of the checked radio button of the group that starts at nIDC, or -1.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// Loading sets the field's limit; saving refuses a longer text with a message.
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);

class CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Runs the dialog; answers what EndDialog was given, or -1 when the template is missing.
    virtual INT_PTR DoModal();
    // Starts the dialog as a modeless window: it stays open while the user
    // works elsewhere, until it ends (EndDialog) and the host destroys it.
    // PostNcDestroy is where a dialog made with new deletes itself.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL DestroyWindow() override;
    BOOL IsModeless() const { return m_modeless; }
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    void EndDialog(int nResult);
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX) {}

    // Controls by id.
    CWnd* GetDlgItem(int nID) const override;
    int GetDlgItemText(int nID, std::string& text) const;
    std::string GetDlgItemText(int nID) const;
    void SetDlgItemText(int nID, const char* text);
    void SetDlgItemText(int nID, const std::string& text) { SetDlgItemText(nID, text.c_str()); }
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    CWnd* GetFocusedControl() const { return m_pFocusControl; }

    UINT GetTemplateID() const { return m_nIDTemplate; }
    const afx::DialogTemplate* GetTemplate() const { return m_template; }
    BOOL IsRunning() const { return m_running && !m_ended; }
    INT_PTR GetResult() const { return m_result; }

    // What the host does for the user. Each acts only on an existing, enabled control.
    // Typing replaces the text (cut to the field's limit) and notifies EN_CHANGE.
    BOOL UserTypeText(UINT nID, const std::string& text);
    // Clicks a button: a check box toggles, a radio button becomes the checked one of
    // its group, and the dialog receives BN_CLICKED.
    BOOL UserClick(UINT nID);
    // Sets a check box to a state, clicking it when the state changes.
    BOOL UserSetCheck(UINT nID, int nCheck);
    // Selects a list-box, combo-box or list-control row and notifies the dialog.
    BOOL UserSelectItem(UINT nID, int nIndex);
    BOOL UserDoubleClick(UINT nID);
    BOOL UserColumnClick(UINT nID, int nColumn);
    BOOL UserListKeyDown(UINT nID, WORD vKey);
    // Closes the dialog as the close box does: OnCancel, and IDCANCEL if it stays open.
    void UserClose();

    DECLARE_MESSAGE_MAP()

protected:
    CWnd* FindSubclassed(UINT nID) const override;

    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

private:
    friend void DDX_Control(CDataExchange*, int, CWnd&);
    // Builds the controls and runs OnInitDialog; false without a template.
    bool StartDialog();
    CWnd* FirstInputControl() const;
    void CreateControls();
    CWnd* EnabledControl(UINT nID) const;
    void Notify(CWnd& control, UINT code);
    void SendListNotify(CWnd& control, UINT code, int item, int subItem);
    void UncheckRadioGroup(UINT nID);

    const afx::DialogTemplate* m_template = nullptr;
    std::map<UINT, std::unique_ptr<CWnd>> m_controls;  // the controls made from the template
    std::map<UINT, CWnd*> m_subclassed;                // member objects that took a control over
    CWnd* m_pFocusControl = nullptr;
    bool m_running = false;
    bool m_ended = false;
    bool m_modeless = false;
    INT_PTR m_result = -1;
};
