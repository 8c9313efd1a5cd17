/*
 * Runs the open and save dialogs by packing the settings into a request, letting the host UI show
 * it and storing the answer. The constructor parses the filter string, callers may adjust m_ofn,
 * and DoModal then fills m_path, from which the name, extension and title are cut on demand.
 */
#include "platform/afx/FileDialog.h"

#include "platform/afx/HostUi.h"

namespace afx {

std::vector<std::pair<std::string, std::string>> ParseFileFilter(const char* filter)
{
    std::vector<std::string> parts;
    std::string current;
    for (const char* p = filter; p != nullptr && *p != '\0'; ++p) {
        if (*p == '|') {
            parts.push_back(current);
            current.clear();
        } else {
            current += *p;
        }
    }
    // Text after the last '|' still counts as a part, so a filter without the closing "||" keeps
    // its final pattern.
    if (!current.empty())
        parts.push_back(current);
    std::vector<std::pair<std::string, std::string>> pairs;
    // Takes the parts two at a time and ignores an unpaired last one. "Text|*.txt||" splits into
    // "Text", "*.txt" and an empty part, which gives one pair.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty() && parts[i + 1].empty())
            break;
        pairs.emplace_back(parts[i], parts[i + 1]);
    }
    return pairs;
}

}  // namespace afx

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags,
                         const char* lpszFilter, CWnd*, DWORD, BOOL)
    : m_bOpenFileDialog(bOpenFileDialog),
      m_defExt(lpszDefExt != nullptr ? lpszDefExt : ""),
      m_initialName(lpszFileName != nullptr ? lpszFileName : ""),
      m_filters(afx::ParseFileFilter(lpszFilter))
{
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
}

INT_PTR CFileDialog::DoModal()
{
    afx::FileDialogRequest request;
    request.open = m_bOpenFileDialog != FALSE;
    request.title = m_ofn.lpstrTitle != nullptr ? m_ofn.lpstrTitle : "";
    request.defaultExt = m_defExt;
    request.initialName = m_initialName;
    request.filters = m_filters;
    request.filterIndex = static_cast<int>(m_ofn.nFilterIndex);
    request.flags = m_ofn.Flags;
    std::optional<afx::FileDialogAnswer> answer = afx::AfxGetHostUi().ShowFileDialog(request);
    // The added 1 is the terminator, so the default nMaxFile of 260 accepts an answer of up to 259
    // characters.
    if (!answer || answer->path.empty() || answer->path.size() + 1 > m_ofn.nMaxFile)
        return IDCANCEL;
    // Must be set before the extension test, because GetFileExt reads m_path. Saving "notes" with
    // the default "txt" gives "notes.txt".
    m_path = answer->path;
    // The save dialog adds the default extension to a name that has none.
    if (!m_bOpenFileDialog && !m_defExt.empty() && GetFileExt().empty())
        m_path += "." + m_defExt;
    m_ofn.nFilterIndex = static_cast<DWORD>(answer->filterIndex);
    return IDOK;
}

std::string CFileDialog::GetFileName() const
{
    size_t slash = m_path.find_last_of("/\\");
    return slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}

std::string CFileDialog::GetFileExt() const
{
    std::string name = GetFileName();
    // Searching the bare name keeps a dot in a directory from counting: "/a.b/c" has no extension,
    // while "x.tar.gz" has "gz".
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string CFileDialog::GetFileTitle() const
{
    std::string name = GetFileName();
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}
