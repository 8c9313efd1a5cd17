/*
 * Writes to a scratch file in the target's own folder, so that the final rename can replace the
 * target in one step. m_fd carries the state: once Commit, Fail or Drop has set it to -1, Write
 * and Commit return false and Drop does nothing.
 */
#include "platform/os/ReplacingFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace os {

ReplacingFile::ReplacingFile(const std::string& path) : m_path(path), m_scratch(path + ".new-XXXXXX")
{
    m_fd = mkstemp(m_scratch.data());
    if (m_fd < 0) {
        Fail();
        return;
    }
    // The mask can only be read by setting it, so it is put back at once. With a mask of 022 the
    // file gets 0666 & ~022 = 0644 instead of mkstemp's 0600.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(m_fd, 0666 & ~mask);
}

ReplacingFile::~ReplacingFile() { Drop(); }

bool ReplacingFile::Write(std::string_view bytes)
{
    if (m_fd < 0)
        return false;
    while (!bytes.empty()) {
        const ssize_t written = write(m_fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return Fail();
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool ReplacingFile::Commit()
{
    if (m_fd < 0)
        return false;
    const int fd = m_fd;
    // Cleared before closing, so that the destructor's Drop does not close the descriptor a second
    // time.
    m_fd = -1;
    if (close(fd) != 0 || std::rename(m_scratch.c_str(), m_path.c_str()) != 0) {
        m_reason = std::strerror(errno);
        unlink(m_scratch.c_str());
        return false;
    }
    return true;
}

bool ReplacingFile::Fail()
{
    // The reason is taken before Drop, whose close and unlink may change errno.
    m_reason = std::strerror(errno);
    Drop();
    return false;
}

void ReplacingFile::Drop()
{
    if (m_fd < 0)
        return;
    close(m_fd);
    m_fd = -1;
    unlink(m_scratch.c_str());
}

}  // namespace os
