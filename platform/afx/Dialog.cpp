/*
 * Runs dialogs without a windowing system: a template becomes a set of in-memory controls, and the
 * host works them through the User methods. StartDialog builds the controls and runs OnInitDialog,
 * after which DoModal or Create hands the dialog to the host. A user step changes the control's
 * state first and then notifies the dialog, so handlers read the new state. UpdateData moves
 * values between controls and variables through DoDataExchange, and a failed check leaves it by an
 * exception. EndDialog merely records the result; DoModal returns it once the host is done.
 */
#include "platform/afx/Dialog.h"

#include "platform/afx/HostUi.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/Resources.h"

#include <cerrno>
#include <cstdlib>

namespace {

// Carries no data, because the message and the focus are dealt with before it is thrown;
// UpdateData catches it and turns it into FALSE.
struct DataExchangeFailure {};

bool IsRadio(afx::ControlKind k)
{
    return k == afx::ControlKind::RadioButton || k == afx::ControlKind::AutoRadioButton;
}

// The class made here must agree with the kind CreateControls stores, since the list steps cast to
// CListCtrl on the strength of that kind. Labels, group boxes and other kinds not named become
// CStatic.
std::unique_ptr<CWnd> MakeControl(afx::ControlKind kind)
{
    using K = afx::ControlKind;
    switch (kind) {
    case K::Edit: return std::make_unique<CEdit>();
    case K::PushButton:
    case K::DefPushButton:
    case K::CheckBox:
    case K::AutoCheckBox:
    case K::RadioButton:
    case K::AutoRadioButton: return std::make_unique<CButton>();
    case K::ComboBox: return std::make_unique<CComboBox>();
    case K::ListBox: return std::make_unique<CListBox>();
    case K::ListControl: return std::make_unique<CListCtrl>();
    default: return std::make_unique<CStatic>();
    }
}

// Parses a whole decimal integer with optional surrounding blanks.
bool ParseInt(const std::string& text, int& value)
{
    // strtol sets errno on overflow but never clears it, so an old ERANGE would otherwise reject a
    // good number.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // Rejects text with no digits and, where long is 64 bits wide, values that do not fit an int.
    // On failure value keeps what it had: " 42 " gives 42, while "42x" and "" fail.
    if (end == text.c_str() || errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
        return false;
    while (*end == ' ')
        ++end;
    if (*end != '\0')
        return false;
    value = static_cast<int>(v);
    return true;
}

// The ids of the radio buttons of the group that holds nID, in template order.
std::vector<UINT> RadioGroup(const afx::DialogTemplate& t, UINT nID)
{
    const auto& c = t.controls;
    size_t at = 0;
    while (at < c.size() && c[at].id != nID)
        ++at;
    if (at == c.size() || !IsRadio(c[at].kind))
        return {};
    // Walks back to the button that starts the group. With radio buttons A (WS_GROUP), B, C, D
    // (WS_GROUP), asking for C goes back to A, and the loop below stops at D, giving A, B, C.
    size_t first = at;
    while (first > 0 && !(c[first].style & WS_GROUP) && IsRadio(c[first - 1].kind))
        --first;
    std::vector<UINT> ids;
    for (size_t i = first; i < c.size() && IsRadio(c[i].kind); ++i) {
        // The first button usually carries WS_GROUP itself, so the style ends the group just from
        // the second button on.
        if (i > first && (c[i].style & WS_GROUP))
            break;
        ids.push_back(c[i].id);
    }
    return ids;
}

}  // namespace

// Never returns. The control to focus is the one the latest DDX call noted, so a DDV check must
// directly follow the DDX call of its own field.
void CDataExchange::Fail()
{
    if (CWnd* control = m_pDlgWnd->GetDlgItem(static_cast<int>(m_idLastControl)))
        m_pDlgWnd->GotoDlgCtrl(control);
    throw DataExchangeFailure{};
}

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value)
{
    pDX->m_idLastControl = static_cast<UINT>(nIDC);
    if (pDX->m_bSaveAndValidate)
        pDX->m_pDlgWnd->GetDlgItemText(nIDC, value);
    else
        pDX->m_pDlgWnd->SetDlgItemText(nIDC, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    pDX->m_idLastControl = static_cast<UINT>(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlgWnd->SetDlgItemText(nIDC, std::to_string(value));
        return;
    }
    // A missing control reads as empty text and so fails here too. The message comes before Fail,
    // which throws.
    if (!ParseInt(pDX->m_pDlgWnd->GetDlgItemText(nIDC), value)) {
        AfxMessageBox("Please enter an integer.", MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    pDX->m_idLastControl = static_cast<UINT>(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(pDX->m_pDlgWnd->IsDlgButtonChecked(nIDC));
    else
        pDX->m_pDlgWnd->CheckDlgButton(nIDC, static_cast<UINT>(value));
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    pDX->m_idLastControl = static_cast<UINT>(nIDC);
    CDialog* dlg = pDX->m_pDlgWnd;
    // From here on GetDlgItem answers rControl in place of the template's own control. The dialog
    // does not own rControl, which must outlive its use through this map.
    if (rControl.SubclassDlgItem(static_cast<UINT>(nIDC), dlg))
        dlg->m_subclassed[static_cast<UINT>(nIDC)] = &rControl;
}

void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars)
{
    CWnd* control = pDX->m_pDlgWnd->GetDlgItem(static_cast<int>(pDX->m_idLastControl));
    // When loading, the limit goes to the control, where UserTypeText cuts typed text to it; when
    // saving, the length is checked again, for text set by other means.
    if (!pDX->m_bSaveAndValidate) {
        if (control != nullptr)
            control->State().limit = nChars;
        return;
    }
    if (static_cast<int>(value.size()) > nChars) {
        AfxMessageBox(("Please enter no more than " + std::to_string(nChars) + " characters.").c_str(),
                      MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    // A value out of range is still shown when loading; the check applies on saving.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    AfxMessageBox(("Please enter an integer between " + std::to_string(minVal) + " and " +
                   std::to_string(maxVal) + ".").c_str(),
                  MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog()
{
    // The controls are destroyed after this body has run; detaching them first leaves none
    // pointing at a dialog that is partly gone.
    for (auto& [id, control] : m_controls)
        control->SetParent(nullptr);
}

void CDialog::CreateControls()
{
    // A dialog object can be run again; each run starts from fresh controls, and DDX_Control has
    // to attach its objects anew.
    m_controls.clear();
    m_subclassed.clear();
    for (const afx::ControlTemplate& c : m_template->controls) {
        std::unique_ptr<CWnd> control = MakeControl(c.kind);
        afx::WindowState& s = control->State();
        s.id = c.id;
        s.kind = c.kind;
        s.style = c.style;
        s.rect = c.rect;
        s.text = c.text;
        s.enabled = (c.style & WS_DISABLED) == 0;
        control->SetParent(this);
        control->m_hWnd = control.get();
        // Controls are keyed by id, so of several that share one id, such as labels, the last in
        // the template is kept.
        m_controls[c.id] = std::move(control);
    }
}

// The control the focus starts on: the first one the user can type into or
// click (labels and group boxes take no focus).
CWnd* CDialog::FirstInputControl() const
{
    for (const afx::ControlTemplate& c : m_template->controls) {
        if (c.kind != afx::ControlKind::Static && c.kind != afx::ControlKind::GroupBox)
            return GetDlgItem(static_cast<int>(c.id));
    }
    // A template of labels alone falls back to its first control, and an empty one gives no focus.
    return m_template->controls.empty() ? nullptr : GetDlgItem(static_cast<int>(m_template->controls.front().id));
}

bool CDialog::StartDialog()
{
    m_template = AfxFindDialogTemplate(m_nIDTemplate);
    if (m_template == nullptr)
        return false;
    SetWindowText(m_template->title);
    CreateControls();
    // The running state and the cleared result must be in place before OnInitDialog, which may
    // already call EndDialog; resetting them afterwards would lose that answer.
    m_hWnd = this;
    m_running = true;
    m_ended = false;
    m_result = -1;
    m_pFocusControl = nullptr;
    // The default focus is used when OnInitDialog answers TRUE and has not chosen a control; a
    // handler that answers FALSE keeps its own choice.
    if (OnInitDialog() && m_pFocusControl == nullptr)
        m_pFocusControl = FirstInputControl();
    return true;
}

INT_PTR CDialog::DoModal()
{
    if (!StartDialog())
        return -1;
    // Answers -1 when the template is not found. A dialog that ended in OnInitDialog never reaches
    // the host, and one the host leaves open counts as cancelled, without a call to OnCancel.
    if (!m_ended)
        afx::AfxGetHostUi().RunModalDialog(*this);
    if (!m_ended)
        EndDialog(IDCANCEL);
    m_running = false;
    m_hWnd = nullptr;
    return m_result;
}

// A dialog the host does not keep open is closed and destroyed before Create
// returns; so is one that ended in OnInitDialog.
BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    if (!StartDialog())
        return FALSE;
    // FALSE means just that the template was not found; a dialog closed at once still answers
    // TRUE.
    m_modeless = true;
    if (!m_ended && afx::AfxGetHostUi().ShowModelessDialog(*this))
        return TRUE;
    if (!m_ended)
        EndDialog(IDCANCEL);
    DestroyWindow();
    return TRUE;
}

BOOL CDialog::DestroyWindow()
{
    if (m_modeless && m_hWnd != nullptr) {
        // Cleared before the host is told, so that a nested DestroyWindow call does not report the
        // dialog twice.
        m_modeless = false;
        m_running = false;
        afx::AfxGetHostUi().ModelessDialogDestroyed(*this);
    }
    return CWnd::DestroyWindow();
}

BOOL CDialog::OnInitDialog()
{
    // Fills the controls from the variables; an override that skips this base call must do so
    // itself.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // When a field fails its check the dialog stays open, with the focus on that field.
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int nResult)
{
    // Does not leave the calling handler: code after the call still runs, and a second call
    // replaces the result.
    m_ended = true;
    m_result = nResult;
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        // Fields are exchanged in the order DoDataExchange lists them; those saved before a
        // failing one keep their new values.
        DoDataExchange(&dx);
    } catch (const DataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}

CWnd* CDialog::FindSubclassed(UINT nID) const
{
    auto it = m_subclassed.find(nID);
    return it != m_subclassed.end() ? it->second : nullptr;
}

CWnd* CDialog::GetDlgItem(int nID) const
{
    // The object attached by DDX_Control comes first, so lookups reach the same object the dialog
    // class works with.
    if (CWnd* sub = FindSubclassed(static_cast<UINT>(nID)))
        return sub;
    auto it = m_controls.find(static_cast<UINT>(nID));
    return it != m_controls.end() ? it->second.get() : nullptr;
}

int CDialog::GetDlgItemText(int nID, std::string& text) const
{
    CWnd* control = GetDlgItem(nID);
    text = control != nullptr ? control->GetWindowText() : std::string();
    return static_cast<int>(text.size());
}

std::string CDialog::GetDlgItemText(int nID) const
{
    std::string text;
    GetDlgItemText(nID, text);
    return text;
}

void CDialog::SetDlgItemText(int nID, const char* text)
{
    if (CWnd* control = GetDlgItem(nID))
        control->SetWindowText(text);
}

UINT CDialog::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    int value = 0;
    // With bSigned FALSE, "-5" is refused. A failure answers 0, just as a field holding 0 does, so
    // lpTrans is needed to tell them apart.
    bool ok = ParseInt(GetDlgItemText(nID), value) && (bSigned || value >= 0);
    if (lpTrans != nullptr)
        *lpTrans = ok;
    return ok ? static_cast<UINT>(value) : 0;
}

void CDialog::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    SetDlgItemText(nID, bSigned ? std::to_string(static_cast<int>(nValue)) : std::to_string(nValue));
}

void CDialog::CheckDlgButton(int nIDButton, UINT nCheck)
{
    // Sets the state without notifying, so no click handler runs, unlike UserClick.
    if (CWnd* control = GetDlgItem(nIDButton))
        control->State().check = static_cast<int>(nCheck);
}

UINT CDialog::IsDlgButtonChecked(int nIDButton) const
{
    CWnd* control = GetDlgItem(nIDButton);
    return control != nullptr ? static_cast<UINT>(control->State().check) : 0;
}

void CDialog::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    // Goes by consecutive ids, not by WS_GROUP as RadioGroup does; ids with no control are
    // skipped, and an nIDCheckButton outside the range clears the whole run.
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        CheckDlgButton(id, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
}

int CDialog::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const
{
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id) {
        if (IsDlgButtonChecked(id))
            return id;
    }
    return 0;
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) { m_pFocusControl = pWndCtrl; }

CWnd* CDialog::EnabledControl(UINT nID) const
{
    // The gate for the user steps: a person cannot work a hidden or disabled control, so those
    // steps answer FALSE without changing anything.
    CWnd* control = IsRunning() ? GetDlgItem(static_cast<int>(nID)) : nullptr;
    if (control == nullptr || !control->IsWindowEnabled() || !control->IsWindowVisible())
        return nullptr;
    return control;
}

void CDialog::Notify(CWnd& control, UINT code)
{
    SendMessage(WM_COMMAND, MAKEWPARAM(control.GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(&control));
}

void CDialog::SendListNotify(CWnd& control, UINT code, int item, int subItem)
{
    // Lives on the stack for this one call, so a handler must not keep the pointer. hdr is the
    // first member, which lets a handler cast it back to NMLISTVIEW.
    NMLISTVIEW nm;
    nm.hdr = {&control, control.GetDlgCtrlID(), code};
    nm.iItem = item;
    nm.iSubItem = subItem;
    LRESULT result = 0;
    OnNotify(control.GetDlgCtrlID(), reinterpret_cast<LPARAM>(&nm.hdr), &result);
}

void CDialog::UncheckRadioGroup(UINT nID)
{
    for (UINT id : RadioGroup(*m_template, nID))
        CheckDlgButton(static_cast<int>(id), BST_UNCHECKED);
}

BOOL CDialog::UserTypeText(UINT nID, const std::string& text)
{
    CWnd* control = EnabledControl(nID);
    if (control == nullptr)
        return FALSE;
    afx::WindowState& s = control->State();
    // The text replaces what the control held. Digits are filtered before the limit is applied: in
    // a number field limited to 3, "1a234" becomes "1234" and then "123". Dropped characters still
    // count as accepted.
    std::string typed;
    for (char c : text) {
        if (!(s.style & ES_NUMBER) || (c >= '0' && c <= '9'))
            typed += c;
    }
    if (s.limit > 0 && static_cast<int>(typed.size()) > s.limit)
        typed.resize(static_cast<size_t>(s.limit));
    control->SetWindowText(typed);
    m_pFocusControl = control;
    Notify(*control, s.kind == afx::ControlKind::ComboBox ? CBN_EDITCHANGE : EN_CHANGE);
    return TRUE;
}

BOOL CDialog::UserClick(UINT nID)
{
    CWnd* control = EnabledControl(nID);
    if (control == nullptr)
        return FALSE;
    afx::WindowState& s = control->State();
    // Just the automatic kinds change their own check; a plain check box or radio button leaves
    // that to its BN_CLICKED handler.
    if (s.kind == afx::ControlKind::AutoCheckBox)
        s.check = s.check ? 0 : 1;
    if (s.kind == afx::ControlKind::AutoRadioButton) {
        // This clears the clicked button as well, so its own check has to be set afterwards.
        UncheckRadioGroup(nID);
        s.check = 1;
    }
    m_pFocusControl = control;
    Notify(*control, BN_CLICKED);
    return TRUE;
}

BOOL CDialog::UserSetCheck(UINT nID, int nCheck)
{
    CWnd* control = EnabledControl(nID);
    if (control == nullptr)
        return FALSE;
    // A control already in the wanted state is accepted without a click, so no handler runs.
    // Otherwise the answer says that one click was taken, not what state it left.
    return control->State().check == nCheck ? TRUE : UserClick(nID);
}

BOOL CDialog::UserSelectItem(UINT nID, int nIndex)
{
    CWnd* control = EnabledControl(nID);
    if (control == nullptr)
        return FALSE;
    afx::WindowState& s = control->State();
    if (s.kind == afx::ControlKind::ListControl) {
        auto* list = static_cast<CListCtrl*>(control);
        if (!list->SetItemState(nIndex, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED))
            return FALSE;
        // The change of selection is announced before the click, so a click handler finds the row
        // already selected.
        SendListNotify(*control, LVN_ITEMCHANGED, nIndex, 0);
        SendListNotify(*control, NM_CLICK, nIndex, 0);
        return TRUE;
    }
    if (nIndex < 0 || nIndex >= static_cast<int>(s.items.size()))
        return FALSE;
    s.curSel = nIndex;
    // A combo box shows the chosen item as its text, which must be set before the notification for
    // handlers that read it.
    if (s.kind == afx::ControlKind::ComboBox)
        s.text = s.items[static_cast<size_t>(nIndex)];
    Notify(*control, s.kind == afx::ControlKind::ComboBox ? CBN_SELCHANGE : LBN_SELCHANGE);
    return TRUE;
}

BOOL CDialog::UserDoubleClick(UINT nID)
{
    CWnd* control = EnabledControl(nID);
    if (control == nullptr)
        return FALSE;
    if (control->State().kind == afx::ControlKind::ListControl) {
        // The double click lands on a selected row, so a script selects the row first.
        int item = static_cast<CListCtrl*>(control)->GetNextItem(-1, LVNI_SELECTED);
        SendListNotify(*control, NM_DBLCLK, item, 0);
    } else {
        Notify(*control, control->State().kind == afx::ControlKind::ListBox ? LBN_DBLCLK : BN_DOUBLECLICKED);
    }
    return TRUE;
}

BOOL CDialog::UserColumnClick(UINT nID, int nColumn)
{
    CWnd* control = EnabledControl(nID);
    if (control == nullptr || control->State().kind != afx::ControlKind::ListControl)
        return FALSE;
    // A heading belongs to no row, hence item -1; the column travels as the subitem.
    SendListNotify(*control, LVN_COLUMNCLICK, -1, nColumn);
    return TRUE;
}

BOOL CDialog::UserListKeyDown(UINT nID, WORD vKey)
{
    CWnd* control = EnabledControl(nID);
    if (control == nullptr || control->State().kind != afx::ControlKind::ListControl)
        return FALSE;
    // Key notifications have their own structure, so SendListNotify cannot send them. The key is
    // just reported: the list itself does not move or delete anything.
    NMLVKEYDOWN nm;
    nm.hdr = {control, nID, LVN_KEYDOWN};
    nm.wVKey = vKey;
    LRESULT result = 0;
    OnNotify(nID, reinterpret_cast<LPARAM>(&nm.hdr), &result);
    return TRUE;
}

void CDialog::UserClose()
{
    if (!IsRunning())
        return;
    // Goes through OnCancel so that a derived class's override runs; if that override leaves the
    // dialog open, it is ended as cancelled all the same.
    OnCancel();
    if (!m_ended)
        EndDialog(IDCANCEL);
}
