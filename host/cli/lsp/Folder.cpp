/*
 * Maps between "file:" URIs and local paths, and finds and reads the program files that lie beside
 * a document. PathOfUri gives the path from which StFilesBeside derives a folder to list, and
 * UriOfPath turns such paths back into URIs. Failures come back as empty results, without a
 * reason.
 */
#include "host/cli/lsp/Folder.h"

#include <algorithm>

#include "platform/os/Files.h"

namespace lsp {
namespace {

constexpr std::uint64_t kMaxFile = 64ull << 20;

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> PathOfUri(const std::string& uri)
{
    static const std::string kScheme = "file://";
    if (uri.compare(0, kScheme.size(), kScheme) != 0)
        return std::nullopt;
    std::size_t at = kScheme.size();
    if (uri.compare(at, 9, "localhost") == 0)
        at += 9;
    if (at >= uri.size() || uri[at] != '/')
        return std::nullopt;  // file://host/...: not this machine's
    std::string path;
    for (; at < uri.size(); ++at) {
        // "%20" becomes 2 * 16 + 0 = 32, a space. A percent sign without two hex digits after it
        // is kept as it stands.
        if (uri[at] == '%' && at + 2 < uri.size() && HexValue(uri[at + 1]) >= 0 && HexValue(uri[at + 2]) >= 0) {
            path += static_cast<char>(HexValue(uri[at + 1]) * 16 + HexValue(uri[at + 2]));
            at += 2;
        } else {
            path += uri[at];
        }
    }
    // An escaped zero byte would end the path early wherever it is passed on as a C string.
    if (path.find('\0') != std::string::npos)
        return std::nullopt;
    return path;
}

std::string UriOfPath(const std::string& path)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : path) {
        const auto b = static_cast<unsigned char>(c);
        // The slash stays plain so that the path keeps its parts. Other bytes are escaped one by
        // one: "é" in UTF-8 becomes "%C3%A9".
        const bool plain = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
                           std::string_view("/-._~").find(c) != std::string_view::npos;
        if (plain) {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[b >> 4];
            uri += kHex[b & 15];
        }
    }
    return uri;
}

bool IsStFile(const std::string& name)
{
    // Without this test the subtraction below would wrap around for short names.
    if (name.size() < 3)
        return false;
    std::string tail = name.substr(name.size() - 3);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    return tail == ".st";
}

std::vector<std::string> StFilesBeside(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // A bare name means the current folder, and "/a.st" means "/", where cutting at the slash
    // would leave an empty name.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    std::vector<std::string> files;
    for (const std::string& entry : os::FolderEntries(folder)) {
        const std::string file = folder == "/" ? "/" + entry : folder + "/" + entry;
        // The second test leaves out a folder whose name ends in ".st".
        if (IsStFile(entry) && os::IsFile(file))
            files.push_back(file);
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<std::string> ReadProgramFile(const std::string& path)
{
    std::string error;
    return os::ReadFile(path, error, kMaxFile);
}

}  // namespace lsp
