#include "platform/hostsvc/ExecImageVersion.h"

#include "platform/afx/File.h"

#include <algorithm>
#include <sstream>

namespace {

// The longest file version text a record may hold.
constexpr std::size_t kMaxVersionLength = 63;
// Bytes read from the file at a time.
constexpr std::size_t kChunkSize = 1 << 16;

// The record's leading bytes, put together at run time so that the reader's
// own code holds no copy of them that a search of its file could find.
std::string RecordKey()
{
    std::string key = std::string("VS_VERSION") + "_INFO";
    key += '\0';
    key += "FileVersion";
    key += '\0';
    return key;
}

bool IsVersionChar(char c) { return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F; }

// The version text that follows a key found at `at` in `bytes`: printable
// characters up to a zero. Empty when the bytes are not a whole record.
std::string VersionAt(const std::string& bytes, std::size_t at)
{
    std::size_t end = at;
    while (end < bytes.size() && end - at <= kMaxVersionLength && IsVersionChar(bytes[end]))
        ++end;
    if (end == at || end >= bytes.size() || bytes[end] != '\0')
        return {};
    return bytes.substr(at, end - at);
}

}  // namespace

CExecImageVersion::CExecImageVersion(const char* lpszFileName) : m_fileName(lpszFileName != nullptr ? lpszFileName : "")
{
}

// Reads the file in chunks, keeping the tail of each chunk so that a record
// across two chunks is still found.
std::string CExecImageVersion::GetFileVersion() const
{
    CFile file;
    if (!file.Open(m_fileName.c_str(), CFile::modeRead | CFile::typeBinary))
        return {};
    const std::string key = RecordKey();
    const std::size_t overlap = key.size() + kMaxVersionLength + 1;
    std::string window;
    std::string chunk(kChunkSize, '\0');
    while (UINT n = file.Read(chunk.data(), static_cast<UINT>(chunk.size()))) {
        window.append(chunk.data(), n);
        for (std::size_t at = window.find(key); at != std::string::npos; at = window.find(key, at + 1)) {
            std::string version = VersionAt(window, at + key.size());
            if (!version.empty())
                return version;
        }
        if (window.size() > overlap)
            window.erase(0, window.size() - overlap);
    }
    return {};
}

std::vector<std::string> CExecImageVersion::ParseVersionString(const std::string& version)
{
    std::vector<std::string> parts;
    std::istringstream words(version);
    for (std::string part; words >> part;)
        parts.push_back(part);
    return parts;
}
