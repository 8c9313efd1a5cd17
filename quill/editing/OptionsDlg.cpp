/*
 * Lets the user edit two settings of a code model, its tab size and its keyword colouring, and
 * opens the model's own configuration dialog from a button. The controls are filled from the model
 * when the dialog opens, and their values go back only on OK, after the tab size has been checked.
 */
#include "quill/editing/OptionsDlg.h"

#include "platform/afx/MessageBox.h"
#include "platform/edit/SECEdit.h"
#include "quill/resources/DialogIds.h"
#include "quill/resources/StringIds.h"
#include "quill/resources/StringTable.h"

#include <cstdlib>
#include <string>

namespace {

constexpr int kKeywordColoringCheck = quill::IDC_KEYWORD_COLORING;
constexpr int kTabSizeField = quill::IDC_TAB_SIZE;
constexpr int kSetColoringButton = quill::IDC_SET_KEYWORD_COLORING;
constexpr int kMinTabSize = 1;
constexpr int kMaxTabSize = 70;

} // namespace

BEGIN_MESSAGE_MAP(COptionsDlg, CDialog)
    ON_BN_CLICKED(kSetColoringButton, OnSetKeywordColoring)
END_MESSAGE_MAP()

COptionsDlg::COptionsDlg(SECEdit* model, bool mayChangeColoring, CWnd* pParent)
    : CDialog(quill::IDD_EDITOR_OPTIONS, pParent), m_pModel(model), m_mayChangeColoring(mayChangeColoring)
{
}

void COptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    // Only attaches the controls; their values are moved by hand in OnInitDialog and OnOK.
    DDX_Control(pDX, kTabSizeField, m_tabSizeEdit);
    DDX_Control(pDX, kKeywordColoringCheck, m_keywordColoring);
    DDX_Control(pDX, kSetColoringButton, m_setColoring);
}

BOOL COptionsDlg::OnInitDialog()
{
    // Must come first: the base call runs DoDataExchange, and until then the members have no
    // window to work on.
    CDialog::OnInitDialog();
    m_keywordColoring.SetCheck(m_pModel->GetSyntaxColoring() ? BST_CHECKED : BST_UNCHECKED);
    m_keywordColoring.EnableWindow(m_mayChangeColoring);
    m_tabSizeEdit.SetWindowText(std::to_string(m_pModel->GetLangPtr()->GetTabSize()));
    return TRUE;
}

// The editing component's colour dialog works on the model's configuration;
// its changes reach the object only when this dialog ends with OK.
void COptionsDlg::OnSetKeywordColoring()
{
    m_pModel->Configure();
}

void COptionsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Text that is no number gives 0 and fails the range check, as 71 does; 1 and 70 pass.
    // Returning without EndDialog keeps the dialog open with the model's tab size untouched.
    const int tabSize = std::atoi(m_tabSizeEdit.GetWindowText().c_str());
    if (tabSize < kMinTabSize || tabSize > kMaxTabSize) {
        AfxMessageBox(quill::LoadString(quill::IDS_TAB_SIZE_RANGE), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_pModel->GetLangPtr()->SetTabSize(tabSize);
    m_pModel->SetSyntaxColoring(m_keywordColoring.GetCheck() == BST_CHECKED);
    EndDialog(IDOK);
}
