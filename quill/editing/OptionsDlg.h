// The Editor Options dialog: switches keyword colouring and sets the tab
// size of a code model's language configuration.
#pragma once

#include "platform/afx/Dialog.h"

class SECEdit;

class COptionsDlg : public CDialog {
public:
    // `model` is the code model the options apply to (not owned);
    // `mayChangeColoring` is false for text objects, whose colouring stays off.
    COptionsDlg(SECEdit* model, bool mayChangeColoring, CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSetKeywordColoring();

    DECLARE_MESSAGE_MAP()

private:
    CEdit m_tabSizeEdit;
    CButton m_keywordColoring;
    CButton m_setColoring;
    SECEdit* m_pModel;
    bool m_mayChangeColoring;
};
