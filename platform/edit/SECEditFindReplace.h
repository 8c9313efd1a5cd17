// Find and replace: the state that every find dialog of the process shares,
// the searches behind the dialogs' buttons, and the two dialogs (templates
// 22701 "Find" and 22702 "Replace"), which are modeless.
#pragma once

#include "platform/afx/Dialog.h"
#include "platform/edit/SECEditTypes.h"

#include <string>
#include <vector>

class SECEditController;
class SECEditFindReplaceDlg;

// Dialog template and control ids.
namespace secedit {
constexpr UINT IDD_FIND = 22701;
constexpr UINT IDD_REPLACE = 22702;
constexpr UINT IDC_FIND_WHAT = 1152;
constexpr UINT IDC_REPLACE_WITH = 1153;
constexpr UINT IDC_WHOLE_WORD = 1040;
constexpr UINT IDC_MATCH_CASE = 1041;
constexpr UINT IDC_REGEX = 1042;
constexpr UINT IDC_UP = 1056;
constexpr UINT IDC_DOWN = 1057;
constexpr UINT IDC_IN_SELECTION = 1058;
constexpr UINT IDC_WHOLE_FILE = 1059;
constexpr UINT IDC_MARK_ALL = 1024;
constexpr UINT IDC_REPLACE = 1025;
constexpr UINT IDC_REPLACE_ALL = 1026;
constexpr UINT IDC_FIND_NEXT = 1;  // the default button
} // namespace secedit

struct SECEditFindReplaceState {
    std::string strFind;
    std::string strReplace;
    std::vector<std::string> history;  // earlier search texts, latest first
    BOOL bMatchCase = FALSE;
    BOOL bWholeWord = FALSE;
    BOOL bRegex = FALSE;
    BOOL bForward = TRUE;
    BOOL bInSelection = FALSE;
    // The controller the open dialog works for and the dialog itself; both
    // are cleared when they go away.
    SECEditController* pController = nullptr;
    SECEditFindReplaceDlg* pDialog = nullptr;

    SECEditFindOptions Options() const;
    void Remember(const std::string& text);
};

// The searches the dialogs run, through the model's FindText (so a derived
// model's rules apply). Each reports its outcome with the component's
// messages and answers what it did.
namespace secedit {
// Finds the next match from the selection and selects it.
BOOL FindNext(SECEditController& controller, SECEditFindReplaceState& state);
// Sets the Mark All flag on every line with a match; answers the line count.
int MarkAll(SECEditController& controller, SECEditFindReplaceState& state);
// Replaces the selected match, if it is one, and finds the next.
BOOL ReplaceCurrent(SECEditController& controller, SECEditFindReplaceState& state);
// Replaces every match in the selection or the whole text; answers the count
// (-1 when refused).
int ReplaceAll(SECEditController& controller, SECEditFindReplaceState& state);
} // namespace secedit

class SECEditFindReplaceDlg : public CDialog {
public:
    SECEditFindReplaceDlg(SECEditController& controller, BOOL bFindOnly);
    ~SECEditFindReplaceDlg() override;

    BOOL OnInitDialog() override;
    // Find Next, the default button; the dialog stays open.
    void OnOK() override;
    void OnCancel() override;
    // The dialog is made with new and deletes itself when destroyed.
    void PostNcDestroy() override;
    void OnMarkAll();
    void OnReplace();
    void OnReplaceAll();

    DECLARE_MESSAGE_MAP()

private:
    // Reads the controls into the shared state.
    void ReadControls();

    SECEditController& m_controller;
    BOOL m_bFindOnly;
};
