// The Go To Line dialog: moves the caret of a code view to the line the
// user types, never leaving it on a line of a link block.
#pragma once

#include "platform/afx/Dialog.h"

#include <string>

class CQuillController;

class CGoToDlg : public CDialog {
public:
    // `controller` is the controller of the view the command came from (not owned).
    explicit CGoToDlg(CQuillController* controller, CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    // The line last gone to, one-based, after clamping to the text.
    int GetLineNumber() const { return m_lineNumber; }

private:
    std::string m_lineText;  // the text of the line field
    int m_lineNumber = 0;
    CQuillController* m_pController;
};
