// A file written piece by piece that replaces the one at a path in one step
// once it is whole: it is written beside that path under a new name and
// renamed over it by Commit. Dropped without Commit, it is removed and the
// path keeps whatever was there before.
#pragma once

#include <string>
#include <string_view>

namespace os {

class ReplacingFile {
public:
    // Creates the new file exclusively (never an entry somebody planted, nor
    // through a link) with the permissions a new file gets; IsOpen tells
    // whether that worked, Reason why not.
    explicit ReplacingFile(const std::string& path);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // Appends `bytes`; false (with the reason kept) when they could not all be written.
    bool Write(std::string_view bytes);
    // Puts the file in the path's place; false (with the reason kept) when it
    // could not be closed or renamed, and the path is left as it was.
    bool Commit();
    const std::string& Reason() const { return m_reason; }

private:
    bool Fail();
    void Drop();

    std::string m_path;
    std::string m_scratch;
    int m_fd = -1;
    std::string m_reason;
};

}  // namespace os
