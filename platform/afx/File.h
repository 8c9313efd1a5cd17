// Files: CFile on disk and CMemFile in memory, with the framework's open modes.
// The component reads and writes every file through these.
#pragma once

#include "platform/afx/AfxTypes.h"
#include "platform/os/File.h"

#include <string>
#include <vector>

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeNoTruncate = 0x02000,
        modeCreate = 0x01000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() = default;
    CFile(const char* lpszFileName, UINT nOpenFlags);
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile();

    // Opens a disk file; modeCreate creates it (and truncates it without modeNoTruncate).
    virtual BOOL Open(const char* lpszFileName, UINT nOpenFlags);
    // Creates or truncates a temporary file for writing, readable by this
    // user only. A symbolic link standing at the path, a file of another
    // owner or a file with a second name is refused, never written through.
    BOOL OpenTemp(const char* lpszFileName);
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual BOOL Write(const void* lpBuf, UINT nCount);
    virtual std::uint64_t Seek(std::int64_t lOff, UINT nFrom);
    virtual std::uint64_t GetLength() const;
    virtual void SetLength(std::uint64_t dwNewLen);
    virtual std::uint64_t GetPosition() const;
    virtual void Flush();
    virtual void Close();
    void SeekToBegin() { Seek(0, begin); }
    std::uint64_t SeekToEnd() { return Seek(0, end); }
    BOOL IsOpen() const { return m_file.IsOpen(); }
    const std::string& GetFilePath() const { return m_path; }

    static BOOL Remove(const char* lpszFileName);
    static BOOL Rename(const char* lpszOldName, const char* lpszNewName);

protected:
    os::File m_file;
    std::string m_path;
};

// A file kept in memory; the buffer grows in steps of nGrowBytes.
class CMemFile : public CFile {
public:
    explicit CMemFile(UINT nGrowBytes = 1024) : m_growBytes(nGrowBytes == 0 ? 1024 : nGrowBytes) {}

    BOOL Open(const char*, UINT) override { return FALSE; }
    UINT Read(void* lpBuf, UINT nCount) override;
    BOOL Write(const void* lpBuf, UINT nCount) override;
    std::uint64_t Seek(std::int64_t lOff, UINT nFrom) override;
    std::uint64_t GetLength() const override { return m_data.size(); }
    void SetLength(std::uint64_t dwNewLen) override;
    std::uint64_t GetPosition() const override { return m_position; }
    void Flush() override {}
    void Close() override;

    // The whole content, and its replacement (position back at the start).
    const std::string& Data() const { return m_data; }
    void Attach(std::string data);
    std::string Detach();

private:
    UINT m_growBytes;
    std::string m_data;
    std::size_t m_position = 0;
};

namespace afx {
// Reads a whole disk file into text; false when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::string& text);
// Creates or truncates a disk file and writes text into it; false on any failure.
bool WriteWholeFile(const std::string& path, const std::string& text);
// Replaces (or creates) the file with text as one step, through a new file
// of a random name created exclusively beside it: a failure leaves what was
// there, and nothing planted in the folder can redirect the write.
bool ReplaceWholeFile(const std::string& path, const std::string& text);
// The same for a temporary file, opened with CFile::OpenTemp.
bool WriteTempFile(const std::string& path, const std::string& text);
}
