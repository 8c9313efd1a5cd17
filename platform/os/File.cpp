/*
 * Owns at most one C stream, held as void* so that the header needs no <cstdio>. Both open methods
 * close the earlier stream first and leave m_stream null on failure, and the other methods then
 * behave as on a closed file.
 */
#include "platform/os/File.h"

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

std::FILE* Stream(void* stream) { return static_cast<std::FILE*>(stream); }

}  // namespace

File::~File() { Close(); }

bool File::Open(const std::string& path, const char* mode)
{
    Close();
    m_stream = std::fopen(path.c_str(), mode);
    return m_stream != nullptr;
}

bool File::OpenPrivateForWriting(const std::string& path)
{
    Close();
    if (path.empty())
        return false;
    // There is no O_TRUNC here: the file is emptied only after the checks below have passed.
    // O_NONBLOCK keeps the open from waiting when the path names a pipe without a reader.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0)
        return false;
    struct stat info {};
    // Asks the descriptor, not the path, so the file checked is the very file written.
    const bool own = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()
                     && info.st_nlink == 1;
    // fdopen comes last: until it succeeds the descriptor belongs to this function and must be
    // closed here; afterwards the stream owns it.
    if (!own || ::ftruncate(fd, 0) != 0 || (m_stream = ::fdopen(fd, "wb")) == nullptr) {
        ::close(fd);
        return false;
    }
    return true;
}

std::size_t File::Read(void* buffer, std::size_t count)
{
    return m_stream != nullptr ? std::fread(buffer, 1, count, Stream(m_stream)) : 0;
}

bool File::Write(const void* data, std::size_t count)
{
    return m_stream != nullptr && std::fwrite(data, 1, count, Stream(m_stream)) == count;
}

void File::Seek(std::int64_t offset, From from)
{
    if (m_stream == nullptr)
        return;
    const int whence = from == From::End ? SEEK_END : from == From::Current ? SEEK_CUR : SEEK_SET;
    std::fseek(Stream(m_stream), static_cast<long>(offset), whence);
}

std::uint64_t File::Position() const
{
    const long pos = m_stream != nullptr ? std::ftell(Stream(m_stream)) : 0;
    return pos < 0 ? 0 : static_cast<std::uint64_t>(pos);
}

std::uint64_t File::Length() const
{
    if (m_stream == nullptr)
        return 0;
    // Measures by seeking to the end and back, so the caller's position survives; the seek also
    // writes out buffered bytes, which is why they count.
    const long here = std::ftell(Stream(m_stream));
    std::fseek(Stream(m_stream), 0, SEEK_END);
    const long size = std::ftell(Stream(m_stream));
    std::fseek(Stream(m_stream), here, SEEK_SET);
    return size < 0 ? 0 : static_cast<std::uint64_t>(size);
}

bool File::Failed() const { return m_stream != nullptr && std::ferror(Stream(m_stream)) != 0; }

void File::Flush()
{
    if (m_stream != nullptr)
        std::fflush(Stream(m_stream));
}

bool File::Close()
{
    if (m_stream == nullptr)
        return true;
    const bool closed = std::fclose(Stream(m_stream)) == 0;
    // fclose gives up the stream even when it fails, so the pointer is cleared either way and the
    // destructor cannot close it twice.
    m_stream = nullptr;
    return closed;
}

}  // namespace os
