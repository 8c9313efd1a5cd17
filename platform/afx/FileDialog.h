// CFileDialog: the open and save file dialogs, answered by the host. The filter
// string is the framework's: description and pattern pairs separated by '|',
// ended by "||".
#pragma once

#include "platform/afx/Wnd.h"

#include <string>
#include <vector>

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

// The parts of the dialog's settings that callers read and set before DoModal.
struct OPENFILENAME {
    DWORD Flags = 0;
    DWORD nFilterIndex = 1;  // one-based index of the selected filter
    DWORD nMaxFile = 260;    // longest path the caller accepts, terminator included
    const char* lpstrTitle = nullptr;
    const char* lpstrInitialDir = nullptr;
};

class CFileDialog : public CWnd {
public:
    CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);

    // IDOK with a chosen path, IDCANCEL otherwise (also when the path is longer than nMaxFile allows).
    virtual INT_PTR DoModal();
    std::string GetPathName() const { return m_path; }
    std::string GetFileName() const;
    std::string GetFileExt() const;
    std::string GetFileTitle() const;

    OPENFILENAME m_ofn;

private:
    BOOL m_bOpenFileDialog;
    std::string m_defExt;
    std::string m_initialName;
    std::vector<std::pair<std::string, std::string>> m_filters;
    std::string m_path;
};

namespace afx {
// Splits "Text (*.txt)|*.txt|All (*.*)|*.*||" into (description, pattern) pairs.
std::vector<std::pair<std::string, std::string>> ParseFileFilter(const char* filter);
}
