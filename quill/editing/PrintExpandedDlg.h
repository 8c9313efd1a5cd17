// The Print Expanded dialog: prints one of the texts the last clean compile
// of a SEQ block left in it, the code with line numbers, the code with every
// link expanded, or the cross-reference of its names. Only the texts that
// exist can be picked; the last one found is preselected.
#pragma once

#include "platform/afx/Dialog.h"

#include <string>

class CQuillDoc;
class CQuillView;

class CPrintExpanded : public CDialog {
public:
    CPrintExpanded(CQuillView* view, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnLineNumbers() { m_option = 1; }
    void OnLinksExpanded() { m_option = 2; }
    void OnCrossReference() { m_option = 3; }
    void OnPrint();

    // 0 none, 1 line numbers, 2 links expanded, 3 cross-reference.
    int GetOption() const { return m_option; }

    CQuillDoc* m_pDocument = nullptr;  // set by the view before the dialog runs

    DECLARE_MESSAGE_MAP()

private:
    // The compile result `item` through its temporary file, which is removed;
    // false (after message 206) when the file cannot be opened.
    bool ReadItem(const std::string& item, std::string& text);

    CQuillView* m_pView;
    int m_option = 0;
};
