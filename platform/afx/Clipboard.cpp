/*
 * Passes clipboard data to and from the host UI and keeps one static state beside it: the format
 * ids, the open flag and the blocks handed out. A caller registers a format, opens the clipboard,
 * sets or gets data under the id, then closes. Blocks handed out stay in the shared state, so
 * emptying or closing the clipboard frees them.
 */
#include "platform/afx/Clipboard.h"

#include "platform/afx/HostUi.h"

#include <map>
#include <memory>

namespace {

struct ClipboardState {
    std::map<std::string, UINT> formats;  // registered names to ids
    UINT nextFormat = 0xC000;
    bool open = false;
    // Blocks handed out by GetClipboardData; freed when the clipboard closes.
    std::map<UINT, std::unique_ptr<afx::GlobalBlock>> handedOut;
};

ClipboardState& State()
{
    static ClipboardState state;
    return state;
}

}  // namespace

UINT RegisterClipboardFormat(const char* lpszFormat)
{
    if (lpszFormat == nullptr || *lpszFormat == '\0')
        return 0;
    ClipboardState& s = State();
    // Inserts only a new name: the first gets 0xC000, the second 0xC001, and registering the first
    // again finds 0xC000 without advancing the counter.
    auto [it, inserted] = s.formats.try_emplace(lpszFormat, s.nextFormat);
    if (inserted)
        ++s.nextFormat;
    return it->second;
}

std::string GetClipboardFormatName(UINT format)
{
    if (format == CF_TEXT)
        return "CF_TEXT";
    for (const auto& [name, id] : State().formats) {
        if (id == format)
            return name;
    }
    return {};
}

BOOL OpenClipboard(HWND)
{
    ClipboardState& s = State();
    // The flag is tested first, so a second open fails without asking the host, and a refusal by
    // the host leaves the flag clear.
    if (s.open || !afx::AfxGetHostUi().OpenClipboard())
        return FALSE;
    s.open = true;
    return TRUE;
}

BOOL CloseClipboard()
{
    ClipboardState& s = State();
    if (!s.open)
        return FALSE;
    s.open = false;
    s.handedOut.clear();
    afx::AfxGetHostUi().CloseClipboard();
    return TRUE;
}

BOOL EmptyClipboard()
{
    if (!State().open)
        return FALSE;
    State().handedOut.clear();
    afx::AfxGetHostUi().EmptyClipboard();
    return TRUE;
}

HGLOBAL SetClipboardData(UINT uFormat, HGLOBAL hMem)
{
    if (!State().open || hMem == nullptr)
        return nullptr;
    // Ownership passes here, after the checks: when null is answered, the caller still owns the
    // block.
    std::unique_ptr<afx::GlobalBlock> block(hMem);
    afx::AfxGetHostUi().SetClipboardData(uFormat, std::string(block->bytes.begin(), block->bytes.end()));
    HGLOBAL owned = block.get();
    State().handedOut[uFormat] = std::move(block);
    return owned;
}

HGLOBAL GetClipboardData(UINT uFormat)
{
    ClipboardState& s = State();
    if (!s.open)
        return nullptr;
    std::optional<std::string> data = afx::AfxGetHostUi().GetClipboardData(uFormat);
    if (!data)
        return nullptr;
    auto block = std::make_unique<afx::GlobalBlock>();
    block->bytes.assign(data->begin(), data->end());
    // Readers take the data as a zero-terminated string; data from elsewhere may lack the zero.
    if (block->bytes.empty() || block->bytes.back() != '\0')
        block->bytes.push_back('\0');
    // Take the raw pointer before the move, which leaves block null.
    HGLOBAL h = block.get();
    s.handedOut[uFormat] = std::move(block);
    return h;
}

BOOL IsClipboardFormatAvailable(UINT format) { return afx::AfxGetHostUi().IsClipboardFormatAvailable(format); }
