#include "quill/editing/GoToDlg.h"

#include "platform/afx/MessageBox.h"
#include "platform/afx/Messages.h"
#include "quill/editing/QuillController.h"
#include "quill/resources/DialogIds.h"
#include "quill/resources/StringIds.h"
#include "quill/resources/StringTable.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kLineField = quill::IDC_GOTO_LINE;
// The field takes line numbers of at most this many digits.
constexpr int kLineFieldLimit = 9;

bool AllDigits(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void ShowWarning(UINT stringId)
{
    AfxMessageBox(quill::LoadString(stringId), MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

CGoToDlg::CGoToDlg(CQuillController* controller, CWnd* pParent)
    : CDialog(quill::IDD_GOTO_LINE, pParent), m_pController(controller)
{
}

void CGoToDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, kLineField, m_lineText);
    DDV_MaxChars(pDX, m_lineText, kLineFieldLimit);
}

// Refuses anything but digits, clamps the line to the text, and moves the
// caret below a link block when the line lies in one.
void CGoToDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (!AllDigits(m_lineText)) {
        ShowWarning(quill::IDS_INVALID_LINE_NUMBER);
        m_lineText.clear();
        UpdateData(FALSE);
        return;
    }
    const int lineCount = m_pController->GetLineCount();
    m_lineNumber = std::clamp(std::atoi(m_lineText.c_str()), 1, std::max(lineCount, 1));
    m_lineText = std::to_string(m_lineNumber);
    UpdateData(FALSE);

    m_pController->ClearSelection(TRUE);
    m_pController->MoveCaret(m_lineNumber - 1, 0, FALSE);
    if (m_pController->IsCaretProtected(true)) {
        ShowWarning(quill::IDS_LINE_IS_LINK);
        m_pController->MoveCaretOffProtected(VK_DOWN, true);
    }
    m_pController->MakeCaretVisible(TRUE);
    EndDialog(IDOK);
}
