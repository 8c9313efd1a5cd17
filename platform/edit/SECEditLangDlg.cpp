/*
 * Edits the colours and font of a language configuration on the dialog's own copy, m_config, and
 * hands the copy to the edit model on OK. The list box position is the index of the colour entry,
 * so names are added in entry order and the colour handlers reach their entry through Selected().
 * Changes go into the copy at once and the sample follows them; Cancel just drops the copy.
 * SECEdit::Configure runs the dialog and is where the copy replaces the model's configuration.
 */
#include "platform/edit/SECEditLangDlg.h"

#include "platform/afx/MessageBox.h"
#include "platform/edit/SECEdit.h"
#include "platform/edit/ColorScheme.h"
#include "platform/edit/ColorText.h"
#include "platform/edit/SECEditResources.h"
#include "platform/edit/SECEditViewport.h"



BEGIN_MESSAGE_MAP(SECEditLangDlg, CDialog)
    ON_CONTROL(LBN_SELCHANGE, secedit::IDC_COLOR_LIST, OnSelectEntry)
    ON_BN_CLICKED(secedit::IDC_FOREGROUND, OnForeground)
    ON_BN_CLICKED(secedit::IDC_BACKGROUND, OnBackground)
    ON_BN_CLICKED(secedit::IDC_FOREGROUND_AUTO, OnForegroundAuto)
    ON_BN_CLICKED(secedit::IDC_BACKGROUND_AUTO, OnBackgroundAuto)
    ON_BN_CLICKED(secedit::IDC_CHOOSE_FONT, OnChooseFont)
    ON_BN_CLICKED(secedit::IDC_RESET_ALL, OnResetAll)
END_MESSAGE_MAP()

SECEditLangDlg::SECEditLangDlg(const SECEditLangConfig& config, CWnd* pParent)
    : CDialog(secedit::IDD_LANG_CONFIG, pParent), m_config(config)
{
    // The template must be in the resource chain before DoModal looks for it.
    secedit::RegisterResources();
}

BOOL SECEditLangDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(secedit::IDC_COLOR_LIST));
    if (list) {
        // OnResetAll runs this method again on the open dialog; without emptying the list, the
        // names would be added a second time.
        list->ResetContent();
        for (int i = 0; i < m_config.GetColorCount(); ++i)
            list->AddString(m_config.GetColor(i)->name.c_str());
        list->SetCurSel(m_config.GetColorCount() > 0 ? 0 : -1);
    }
    SetDlgItemText(secedit::IDC_FONT_NAME, m_config.GetFontName());
    SetDlgItemInt(secedit::IDC_FONT_SIZE, static_cast<UINT>(m_config.GetFontSize()));
    ShowEntry();
    return TRUE;
}

// Null when there is no list or nothing is selected: the list then answers -1, which GetColor
// refuses as out of range. The pointer leads into m_config's colour vector, so it must not be kept
// across ClearColors or AddColor.
SECEditColorEntry* SECEditLangDlg::Selected()
{
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(secedit::IDC_COLOR_LIST));
    return list ? m_config.GetColor(list->GetCurSel()) : nullptr;
}

// The sample shows the selected entry's colours (automatic ones as the view
// draws them) in the chosen font.
void SECEditLangDlg::ShowSample()
{
    CWnd* sample = GetDlgItem(secedit::IDC_SAMPLE);
    const SECEditColorEntry* entry = Selected();
    if (!sample || !entry)
        return;
    afx::TextLook& look = sample->State().look;
    look.custom = true;
    const secedit::ColorScheme& scheme = secedit::CurrentScheme();
    look.foreground = entry->autoForeground ? scheme.text : secedit::SchemeColor(entry->name, entry->foreground);
    look.background = entry->autoBackground ? scheme.window : entry->background;
    look.fontName = m_config.GetFontName();
    look.pointSize = m_config.GetFontSize();
}

void SECEditLangDlg::ShowEntry()
{
    const SECEditColorEntry* entry = Selected();
    if (!entry)
        return;
    ShowSample();
    SetDlgItemText(secedit::IDC_FOREGROUND_VALUE, secedit::ColorToHex(entry->foreground));
    SetDlgItemText(secedit::IDC_BACKGROUND_VALUE, secedit::ColorToHex(entry->background));
    CheckDlgButton(secedit::IDC_FOREGROUND_AUTO, entry->autoForeground ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(secedit::IDC_BACKGROUND_AUTO, entry->autoBackground ? BST_CHECKED : BST_UNCHECKED);
}

void SECEditLangDlg::OnSelectEntry()
{
    ShowEntry();
}

// A text that does not parse leaves the entry as it was. A typed colour also turns the automatic
// flag off, since the sample would otherwise go on showing the scheme's colour; ShowEntry then
// clears the check box to match. FF8000 stores red 255, green 128, blue 0.
void SECEditLangDlg::ApplyColor(UINT valueId, bool foreground)
{
    SECEditColorEntry* entry = Selected();
    if (!entry)
        return;
    COLORREF colour = 0;
    if (!secedit::ParseHexColor(GetDlgItemText(valueId), colour)) {
        AfxMessageBox("Enter a colour as six hexadecimal digits (red, green, blue), for example FF8000.",
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    (foreground ? entry->foreground : entry->background) = colour;
    (foreground ? entry->autoForeground : entry->autoBackground) = false;
    ShowEntry();
}

void SECEditLangDlg::OnForeground()
{
    ApplyColor(secedit::IDC_FOREGROUND_VALUE, true);
}

void SECEditLangDlg::OnBackground()
{
    ApplyColor(secedit::IDC_BACKGROUND_VALUE, false);
}

void SECEditLangDlg::OnForegroundAuto()
{
    // Only the flag changes. The entry's own colour is kept, so clearing the box brings it back.
    if (SECEditColorEntry* entry = Selected())
        entry->autoForeground = IsDlgButtonChecked(secedit::IDC_FOREGROUND_AUTO) == BST_CHECKED;
    ShowSample();
}

void SECEditLangDlg::OnBackgroundAuto()
{
    if (SECEditColorEntry* entry = Selected())
        entry->autoBackground = IsDlgButtonChecked(secedit::IDC_BACKGROUND_AUTO) == BST_CHECKED;
    ShowSample();
}

void SECEditLangDlg::OnChooseFont()
{
    ApplyFont();
}

bool SECEditLangDlg::ApplyFont()
{
    BOOL valid = FALSE;
    const UINT size = GetDlgItemInt(secedit::IDC_FONT_SIZE, &valid, FALSE);
    const std::string name = GetDlgItemText(secedit::IDC_FONT_NAME);
    // Name and size are taken together or not at all: 1 and 72 pass, while 0, 73 or an empty name
    // leave the old font in place.
    if (name.empty() || !valid || size < 1 || size > 72) {
        AfxMessageBox("Enter a font name and a size from 1 to 72.", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_config.SetFont(name, static_cast<int>(size));
    ShowSample();
    return true;
}

// Puts back the colours and the font of the language's defaults; the tab
// size and the keywords stay.
void SECEditLangDlg::OnResetAll()
{
    // The defaults come from BuiltIn, not Lookup, so settings read by a registered language's
    // reader are not what returns. Only the copy changes, and Cancel still undoes the reset.
    const SECEditLangConfig defaults = SECEditLangConfig::BuiltIn(m_config.GetName());
    m_config.ClearColors();
    for (int i = 0; i < defaults.GetColorCount(); ++i)
        m_config.AddColor(*defaults.GetColor(i));
    m_config.SetFont(defaults.GetFontName(), defaults.GetFontSize());
    OnInitDialog();
}

// Takes the typed font even if its button was never pressed; a refused font keeps the dialog open.
void SECEditLangDlg::OnOK()
{
    if (ApplyFont())
        CDialog::OnOK();
}

BOOL SECEdit::Configure()
{
    SECEditLangDlg dialog(m_lang);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    const SECEditLangConfig& edited = dialog.GetConfig();
    // The new configuration is in place before Notify, so that a view repainting on it reads the
    // new colours and font. The range covers the whole text: with 10 lines, 0 to 9.
    m_lang = edited;
    ResolveStandardColors();
    Notify({SECEditUpdate::all, 0, GetLineCount() - 1, 0});
    return TRUE;
}
