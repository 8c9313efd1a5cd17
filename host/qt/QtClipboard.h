// The system clipboard for the component. CF_TEXT is the plain text other
// programs read and write (text/plain, single-byte through Latin-1); every
// registered format travels as a MIME type of its own, named after the
// format's name, so that two hosts exchange it through the system clipboard.
#pragma once

#include "platform/afx/AfxTypes.h"

#include <QString>

#include <map>
#include <optional>
#include <string>

namespace vedra {

// The MIME type of a clipboard format: "text/plain" for CF_TEXT,
// "application/x-vedra-clipboard-<name>" for a registered one (characters
// other than letters and digits written as _XX hex); empty for an unknown format.
QString MimeTypeOfFormat(UINT format);

// Other programs on this system end lines with LF alone: text goes to them
// with LF, and comes from them with CR LF, the editor's own line ends.
std::string PlatformLineEnds(const std::string& text);
std::string EditorLineEnds(const std::string& text);

class QtClipboard {
public:
    void Empty();
    // Puts the bytes on the system clipboard next to the formats set since
    // the last Empty. CF_TEXT ends at its first NUL.
    void Set(UINT format, std::string bytes);
    std::optional<std::string> Get(UINT format) const;
    bool IsAvailable(UINT format) const;

private:
    void Publish();

    std::map<UINT, std::string> m_pending;  // what this host put since the last Empty
};

}  // namespace vedra
