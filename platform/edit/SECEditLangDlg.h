// The "Font and Color Settings" dialog (template 22700): the colour entries
// of a language configuration with their foreground and background colours
// (each may be "Automatic"), and the font. Colours are typed as six
// hexadecimal digits, red first, and applied with the Foreground and
// Background buttons. The dialog edits a copy; OK gives it back.
#pragma once

#include "platform/afx/Dialog.h"
#include "platform/edit/SECEditLangConfig.h"

namespace secedit {
constexpr UINT IDD_LANG_CONFIG = 22700;
constexpr UINT IDC_COLOR_LIST = 1100;
constexpr UINT IDC_FOREGROUND = 1101;
constexpr UINT IDC_FOREGROUND_VALUE = 1102;
constexpr UINT IDC_FOREGROUND_AUTO = 1103;
constexpr UINT IDC_BACKGROUND = 1104;
constexpr UINT IDC_BACKGROUND_VALUE = 1105;
constexpr UINT IDC_BACKGROUND_AUTO = 1106;
constexpr UINT IDC_FONT_NAME = 1107;
constexpr UINT IDC_FONT_SIZE = 1108;
constexpr UINT IDC_CHOOSE_FONT = 1109;
constexpr UINT IDC_SAMPLE = 1110;
constexpr UINT IDC_RESET_ALL = 1111;
} // namespace secedit

class SECEditLangDlg : public CDialog {
public:
    explicit SECEditLangDlg(const SECEditLangConfig& config, CWnd* pParent = nullptr);

    const SECEditLangConfig& GetConfig() const { return m_config; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelectEntry();
    void OnForeground();
    void OnBackground();
    void OnForegroundAuto();
    void OnBackgroundAuto();
    void OnChooseFont();
    void OnResetAll();

    DECLARE_MESSAGE_MAP()

private:
    SECEditColorEntry* Selected();
    void ShowEntry();
    void ShowSample();
    // Applies the typed colour of one side to the selected entry.
    void ApplyColor(UINT valueId, bool foreground);
    // Takes the typed font; false (with a message) when it is not valid.
    bool ApplyFont();

    SECEditLangConfig m_config;
};
