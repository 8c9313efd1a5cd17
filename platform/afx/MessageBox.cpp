/*
 * Turns an MB_ type into a row of buttons, asks the host to show the box, and makes sure the
 * caller gets the answer of a button the box really has. The AfxMessageBox overloads all end in
 * AfxMessageBoxWithCaption.
 */
#include "platform/afx/MessageBox.h"

#include "platform/afx/HostUi.h"
#include "platform/afx/Resources.h"

namespace afx {

// The order matters: MessageBoxDefaultAnswer counts into it. Unknown types get a lone OK, so the
// list is never empty.
std::vector<int> MessageBoxButtons(UINT nType)
{
    switch (nType & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

int MessageBoxDefaultAnswer(UINT nType)
{
    std::vector<int> buttons = MessageBoxButtons(nType);
    // The default button's index sits in bits 8 to 11. MB_YESNO with MB_DEFBUTTON2 is 0x0104,
    // giving index 1 and IDNO; MB_OK with MB_DEFBUTTON3 gives index 2, beyond its single button,
    // so the first is taken.
    size_t index = (nType & MB_DEFMASK) >> 8;
    return buttons[index < buttons.size() ? index : 0];
}

const std::string& ApplicationTitle()
{
    static const std::string title = "Vedra";
    return title;
}

}  // namespace afx

int AfxMessageBoxWithCaption(const char* lpszText, const char* lpszCaption, UINT nType)
{
    afx::MessageBoxRequest request{lpszText != nullptr ? lpszText : "",
                                   lpszCaption != nullptr ? lpszCaption : "Error", nType};
    int answer = afx::AfxGetHostUi().ShowMessageBox(request);
    std::vector<int> buttons = afx::MessageBoxButtons(nType);
    // An answer that is not one of the box's buttons is taken as its default button.
    for (int b : buttons) {
        if (b == answer)
            return answer;
    }
    return afx::MessageBoxDefaultAnswer(nType);
}

int AfxMessageBox(const char* lpszText, UINT nType, UINT)
{
    return AfxMessageBoxWithCaption(lpszText, afx::ApplicationTitle().c_str(), nType);
}

int AfxMessageBox(const std::string& text, UINT nType, UINT nIDHelp)
{
    return AfxMessageBox(text.c_str(), nType, nIDHelp);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT)
{
    // The loaded text stays alive until the whole call has returned.
    return AfxMessageBox(AfxLoadString(nIDPrompt).c_str(), nType);
}
