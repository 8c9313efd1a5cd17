/*
 * Offers up to three compile results for printing and hands the picked one to the view. When the
 * dialog opens, each item is read just to learn whether it holds text, and the buttons of those
 * that do are enabled. Printing reads the picked item again, because a successful read removes the
 * temporary file. The choice travels from the radio buttons to the print step in m_option.
 */
#include "quill/editing/PrintExpandedDlg.h"

#include "platform/afx/File.h"
#include "quill/document/QuillDoc.h"
#include "quill/document/TempFile.h"
#include "quill/editing/QuillController.h"
#include "quill/editing/QuillView.h"
#include "quill/resources/DialogIds.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"

#include <array>

namespace {

// An option must equal the item's position in kItems plus one, since the lookups use m_option - 1:
// option 3 reads kItems[2].
struct PrintItem {
    int option;
    UINT button;
    const char* name;
};

// In the order they are looked at; the last one with content is preselected.
constexpr std::array<PrintItem, 3> kItems = {{
    {1, quill::IDC_PRINT_LINE_NUMBERS, "LineNumbers"},
    {2, quill::IDC_PRINT_EXPANDED_LINKS, "ExpandedST"},
    {3, quill::IDC_PRINT_CROSS_REFERENCE, "CrossReference"},
}};

}  // namespace

BEGIN_MESSAGE_MAP(CPrintExpanded, CDialog)
    ON_BN_CLICKED(quill::IDC_PRINT_LINE_NUMBERS, OnLineNumbers)
    ON_BN_CLICKED(quill::IDC_PRINT_EXPANDED_LINKS, OnLinksExpanded)
    ON_BN_CLICKED(quill::IDC_PRINT_CROSS_REFERENCE, OnCrossReference)
    ON_BN_CLICKED(quill::IDC_PRINT, OnPrint)
    ON_BN_CLICKED(quill::IDC_PRINT_CANCEL, OnCancel)
END_MESSAGE_MAP()

CPrintExpanded::CPrintExpanded(CQuillView* view, CWnd* pParent)
    : CDialog(quill::IDD_PRINT_EXPANDED, pParent), m_pView(view)
{
}

bool CPrintExpanded::ReadItem(const std::string& item, std::string& text)
{
    CFile written;
    if (m_pDocument != nullptr)
        m_pDocument->GetFile(item, written);
    const std::string path = quill::document::TempFilePath(item);
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead)) {
        quill::ReportMessage(QUILL_HERE("PrintExpanded"), quill::IDS_FILE_NOT_OPENED);
        return false;
    }
    text.assign(static_cast<std::size_t>(file.GetLength()), '\0');
    // Cut to the count really read, so a short read leaves no trailing null characters in the
    // text.
    text.resize(file.Read(text.data(), static_cast<UINT>(text.size())));
    file.Close();
    CFile::Remove(path.c_str());
    return true;
}

BOOL CPrintExpanded::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const PrintItem& item : kItems) {
        std::string text;
        if (!ReadItem(item.name, text) || text.empty())
            continue;
        if (CWnd* button = GetDlgItem(static_cast<int>(item.button)))
            button->EnableWindow(TRUE);
        // Later items overwrite earlier ones: with text in items 1 and 2 only, 2 ends up selected.
        m_option = item.option;
    }
    if (m_option != 0) {
        if (CWnd* print = GetDlgItem(quill::IDC_PRINT))
            print->EnableWindow(TRUE);
        CheckRadioButton(quill::IDC_PRINT_LINE_NUMBERS, quill::IDC_PRINT_CROSS_REFERENCE,
                         static_cast<int>(kItems[static_cast<std::size_t>(m_option) - 1].button));
    }
    return TRUE;
}

// Prints the chosen text the way the view prints, from the text itself: the
// editor's text, caret, scroll position and undo history are not touched.
void CPrintExpanded::OnPrint()
{
    // Option 0 means nothing was picked; without this check, 0 - 1 would wrap to a huge index.
    if (m_option < 1 || m_option > static_cast<int>(kItems.size()))
        return;
    std::string text;
    // A failed read returns with the dialog still open, so another text can be picked.
    if (!ReadItem(kItems[static_cast<std::size_t>(m_option) - 1].name, text))
        return;
    EndDialog(IDOK);
    if (m_pView != nullptr)
        m_pView->PrintText(text);
}
