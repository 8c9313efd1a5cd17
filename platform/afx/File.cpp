#include "platform/afx/File.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The stdio mode for framework open flags; null for a combination that cannot be opened.
const char* StdioMode(UINT flags)
{
    bool create = flags & CFile::modeCreate;
    bool keep = flags & CFile::modeNoTruncate;
    if (flags & CFile::modeReadWrite)
        return create && !keep ? "w+b" : "r+b";
    if (flags & CFile::modeWrite)
        return create && !keep ? "wb" : "r+b";
    return "rb";
}

}  // namespace

CFile::CFile(const char* lpszFileName, UINT nOpenFlags) { Open(lpszFileName, nOpenFlags); }

CFile::~CFile() { Close(); }

BOOL CFile::Open(const char* lpszFileName, UINT nOpenFlags)
{
    Close();
    if (lpszFileName == nullptr || *lpszFileName == '\0')
        return FALSE;
    m_file = std::fopen(lpszFileName, StdioMode(nOpenFlags));
    // Create without truncation: make the file when it is missing, keep it otherwise.
    if (m_file == nullptr && (nOpenFlags & modeCreate) && (nOpenFlags & modeNoTruncate))
        m_file = std::fopen(lpszFileName, (nOpenFlags & modeReadWrite) ? "w+b" : "wb");
    if (m_file == nullptr)
        return FALSE;
    m_path = lpszFileName;
    return TRUE;
}

BOOL CFile::OpenTemp(const char* lpszFileName)
{
    Close();
    if (lpszFileName == nullptr || *lpszFileName == '\0')
        return FALSE;
    const int fd = ::open(lpszFileName, O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0)
        return FALSE;
    struct stat info {};
    const bool own = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()
                     && info.st_nlink == 1;
    if (!own || ::ftruncate(fd, 0) != 0 || (m_file = ::fdopen(fd, "wb")) == nullptr) {
        ::close(fd);
        return FALSE;
    }
    m_path = lpszFileName;
    return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    return m_file != nullptr ? static_cast<UINT>(std::fread(lpBuf, 1, nCount, m_file)) : 0;
}

BOOL CFile::Write(const void* lpBuf, UINT nCount)
{
    return m_file != nullptr && std::fwrite(lpBuf, 1, nCount, m_file) == nCount;
}

std::uint64_t CFile::Seek(std::int64_t lOff, UINT nFrom)
{
    if (m_file == nullptr)
        return 0;
    int whence = nFrom == end ? SEEK_END : nFrom == current ? SEEK_CUR : SEEK_SET;
    std::fseek(m_file, static_cast<long>(lOff), whence);
    return GetPosition();
}

std::uint64_t CFile::GetLength() const
{
    if (m_file == nullptr)
        return 0;
    long here = std::ftell(m_file);
    std::fseek(m_file, 0, SEEK_END);
    long size = std::ftell(m_file);
    std::fseek(m_file, here, SEEK_SET);
    return size < 0 ? 0 : static_cast<std::uint64_t>(size);
}

// Disk files only grow here: the framework's callers never shorten a disk file.
void CFile::SetLength(std::uint64_t dwNewLen)
{
    if (m_file == nullptr || dwNewLen <= GetLength())
        return;
    long here = std::ftell(m_file);
    std::fseek(m_file, static_cast<long>(dwNewLen) - 1, SEEK_SET);
    std::fputc(0, m_file);
    std::fseek(m_file, here, SEEK_SET);
}

std::uint64_t CFile::GetPosition() const
{
    long pos = m_file != nullptr ? std::ftell(m_file) : 0;
    return pos < 0 ? 0 : static_cast<std::uint64_t>(pos);
}

void CFile::Flush()
{
    if (m_file != nullptr)
        std::fflush(m_file);
}

void CFile::Close()
{
    if (m_file != nullptr)
        std::fclose(m_file);
    m_file = nullptr;
}

BOOL CFile::Remove(const char* lpszFileName) { return std::remove(lpszFileName) == 0; }

BOOL CFile::Rename(const char* lpszOldName, const char* lpszNewName)
{
    return std::rename(lpszOldName, lpszNewName) == 0;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    std::size_t n = std::min<std::size_t>(nCount, m_data.size() - std::min(m_position, m_data.size()));
    std::copy_n(m_data.data() + m_position, n, static_cast<char*>(lpBuf));
    m_position += n;
    return static_cast<UINT>(n);
}

BOOL CMemFile::Write(const void* lpBuf, UINT nCount)
{
    std::size_t endPos = m_position + nCount;
    if (endPos > m_data.capacity())
        m_data.reserve((endPos + m_growBytes - 1) / m_growBytes * m_growBytes);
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
    m_position = static_cast<std::size_t>(std::max<std::int64_t>(0, base + lOff));
    return m_position;
}

void CMemFile::SetLength(std::uint64_t dwNewLen)
{
    m_data.resize(static_cast<std::size_t>(dwNewLen));
    m_position = std::min(m_position, m_data.size());
}

void CMemFile::Close()
{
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
    m_data.clear();
    m_position = 0;
    return data;
}

namespace afx {

bool ReadWholeFile(const std::string& path, std::string& text)
{
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary))
        return false;
    text.assign(static_cast<std::size_t>(file.GetLength()), '\0');
    text.resize(file.Read(text.data(), static_cast<UINT>(text.size())));
    return true;
}

bool WriteWholeFile(const std::string& path, const std::string& text)
{
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        return false;
    bool ok = file.Write(text.data(), static_cast<UINT>(text.size()));
    file.Close();
    return ok;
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
