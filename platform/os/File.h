// One open disk file, read and written in bytes at a position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace os {

class File {
public:
    enum class From { Begin, Current, End };

    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    // Opens with a C open mode ("rb", "r+b", "wb", "w+b"); false when the system refuses.
    bool Open(const std::string& path, const char* mode);
    // Opens for writing a file that only this user may read, creating it or
    // emptying it; refuses to follow a link, or to write into a file with a
    // second name or another owner, so that nobody can redirect the write.
    bool OpenPrivateForWriting(const std::string& path);
    bool IsOpen() const { return m_stream != nullptr; }
    // Reads up to count bytes; fewer at the end of the file or on an error.
    std::size_t Read(void* buffer, std::size_t count);
    bool Write(const void* data, std::size_t count);
    void Seek(std::int64_t offset, From from);
    // The position in bytes; 0 when the file is closed or the system does not say.
    std::uint64_t Position() const;
    // The length in bytes, counting what is written but not yet flushed; 0 when closed.
    std::uint64_t Length() const;
    // Whether a read or write has failed since the file was opened.
    bool Failed() const;
    void Flush();
    // Closes the file; false when writing out what was buffered failed.
    bool Close();

private:
    void* m_stream = nullptr;
};

}  // namespace os
