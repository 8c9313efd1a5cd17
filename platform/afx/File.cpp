/*
 * Gives disk files and memory buffers one interface for reading, writing and seeking. CFile passes
 * its work to an os::File after turning open flags into a stdio mode, while CMemFile overrides the
 * same calls to work on a string and a position of its own. The helpers at the end handle a whole
 * file in one call and report failure by their result.
 */
#include "platform/afx/File.h"

#include <algorithm>
#include <optional>

#include "platform/os/Files.h"

namespace {

// The stdio mode for framework open flags; null for a combination that cannot be opened.
const char* StdioMode(UINT flags)
{
    // Creating with modeNoTruncate gives "r+b", which keeps the content but fails on a missing
    // file; Open relies on that failure to try again with a creating mode.
    bool create = flags & CFile::modeCreate;
    bool keep = flags & CFile::modeNoTruncate;
    if (flags & CFile::modeReadWrite)
        return create && !keep ? "w+b" : "r+b";
    if (flags & CFile::modeWrite)
        return create && !keep ? "wb" : "r+b";
    return "rb";
}

}  // namespace

// The result of Open is dropped here, so a caller learns of a failure through IsOpen.
CFile::CFile(const char* lpszFileName, UINT nOpenFlags) { Open(lpszFileName, nOpenFlags); }

CFile::~CFile() { Close(); }

BOOL CFile::Open(const char* lpszFileName, UINT nOpenFlags)
{
    // Any earlier file is closed before the arguments are checked, so a failed call leaves the
    // object closed. m_path changes only on success.
    Close();
    if (lpszFileName == nullptr || *lpszFileName == '\0')
        return FALSE;
    bool opened = m_file.Open(lpszFileName, StdioMode(nOpenFlags));
    // Create without truncation: make the file when it is missing, keep it otherwise.
    if (!opened && (nOpenFlags & modeCreate) && (nOpenFlags & modeNoTruncate))
        opened = m_file.Open(lpszFileName, (nOpenFlags & modeReadWrite) ? "w+b" : "wb");
    if (!opened)
        return FALSE;
    m_path = lpszFileName;
    return TRUE;
}

BOOL CFile::OpenTemp(const char* lpszFileName)
{
    Close();
    if (lpszFileName == nullptr || !m_file.OpenPrivateForWriting(lpszFileName))
        return FALSE;
    m_path = lpszFileName;
    return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount) { return static_cast<UINT>(m_file.Read(lpBuf, nCount)); }

BOOL CFile::Write(const void* lpBuf, UINT nCount) { return m_file.Write(lpBuf, nCount); }

std::uint64_t CFile::Seek(std::int64_t lOff, UINT nFrom)
{
    if (!m_file.IsOpen())
        return 0;
    // Any nFrom other than end or current counts from the beginning.
    m_file.Seek(lOff, nFrom == end ? os::File::From::End : nFrom == current ? os::File::From::Current : os::File::From::Begin);
    return GetPosition();
}

std::uint64_t CFile::GetLength() const { return m_file.Length(); }

// Disk files only grow here: the framework's callers never shorten a disk file.
void CFile::SetLength(std::uint64_t dwNewLen)
{
    if (!m_file.IsOpen() || dwNewLen <= GetLength())
        return;
    // Growing writes one zero as the new last byte, then restores the position. From 10 to 100
    // bytes, it seeks to 99 and writes there.
    const std::uint64_t here = m_file.Position();
    m_file.Seek(static_cast<std::int64_t>(dwNewLen) - 1, os::File::From::Begin);
    const char zero = 0;
    m_file.Write(&zero, 1);
    m_file.Seek(static_cast<std::int64_t>(here), os::File::From::Begin);
}

std::uint64_t CFile::GetPosition() const { return m_file.Position(); }

void CFile::Flush() { m_file.Flush(); }

void CFile::Close() { m_file.Close(); }

BOOL CFile::Remove(const char* lpszFileName) { return os::RemoveFile(lpszFileName); }

BOOL CFile::Rename(const char* lpszOldName, const char* lpszNewName)
{
    return os::RenameFile(lpszOldName, lpszNewName);
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    // The inner min keeps the unsigned subtraction from wrapping when the position lies past the
    // end. With 10 bytes and position 8, a request for 5 yields 2; at position 12 it yields 0.
    std::size_t n = std::min<std::size_t>(nCount, m_data.size() - std::min(m_position, m_data.size()));
    std::copy_n(m_data.data() + m_position, n, static_cast<char*>(lpBuf));
    m_position += n;
    return static_cast<UINT>(n);
}

BOOL CMemFile::Write(const void* lpBuf, UINT nCount)
{
    std::size_t endPos = m_position + nCount;
    // Rounds the capacity up to a whole number of steps: with steps of 1024, an end at 1500
    // reserves 2048.
    if (endPos > m_data.capacity())
        m_data.reserve((endPos + m_growBytes - 1) / m_growBytes * m_growBytes);
    // After a seek past the end, this resize also fills the gap with zero bytes.
    if (endPos > m_data.size())
        m_data.resize(endPos);
    std::copy_n(static_cast<const char*>(lpBuf), nCount, m_data.data() + m_position);
    m_position = endPos;
    return TRUE;
}

std::uint64_t CMemFile::Seek(std::int64_t lOff, UINT nFrom)
{
    std::int64_t base = nFrom == end ? static_cast<std::int64_t>(m_data.size())
                        : nFrom == current ? static_cast<std::int64_t>(m_position) : 0;
    // A target before the start is clamped to 0, but one past the end is kept; the buffer grows
    // only when Write is called.
    m_position = static_cast<std::size_t>(std::max<std::int64_t>(0, base + lOff));
    return m_position;
}

void CMemFile::SetLength(std::uint64_t dwNewLen)
{
    m_data.resize(static_cast<std::size_t>(dwNewLen));
    // Shortening pulls the position back to the new end.
    m_position = std::min(m_position, m_data.size());
}

void CMemFile::Close()
{
    // Closing discards the content, so take it with Detach first if it is still needed.
    m_data.clear();
    m_position = 0;
}

void CMemFile::Attach(std::string data)
{
    m_data = std::move(data);
    m_position = 0;
}

std::string CMemFile::Detach()
{
    std::string data = std::move(m_data);
    // A moved-from string has an unspecified value, so it is cleared explicitly to leave the file
    // empty.
    m_data.clear();
    m_position = 0;
    return data;
}

namespace afx {

bool ReadWholeFile(const std::string& path, std::string& text)
{
    std::string error;
    std::optional<std::string> content = os::ReadFile(path, error);
    if (!content)
        return false;
    // Reached only after a successful read, so text keeps its old value on failure.
    text = std::move(*content);
    return true;
}

bool WriteWholeFile(const std::string& path, const std::string& text)
{
    os::File file;
    if (!file.Open(path, "wb"))
        return false;
    const bool written = file.Write(text.data(), text.size());
    // Close stands first so that it runs even after a failed write, and its own failure counts
    // too.
    return file.Close() && written;
}

bool ReplaceWholeFile(const std::string& path, const std::string& text)
{
    std::string error;
    return os::ReplaceFile(path, text, error);
}

bool WriteTempFile(const std::string& path, const std::string& text)
{
    CFile file;
    if (!file.OpenTemp(path.c_str()))
        return false;
    bool ok = file.Write(text.data(), static_cast<UINT>(text.size()));
    file.Close();
    return ok;
}

}  // namespace afx
