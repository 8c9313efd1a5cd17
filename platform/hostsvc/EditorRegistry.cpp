/*
 * Keeps one small text file per editor class and reads it back with a check that the content
 * agrees with the file name. Writing and reading build the path and the clsid value from the same
 * GuidToString form, so that text is the key of a registration. Nothing is cached: the folder is
 * worked out from the environment again on each call. An empty path stands for a missing
 * configuration folder and makes the calls for a single class give up.
 */
#include "platform/hostsvc/EditorRegistry.h"

#include "platform/afx/Environment.h"
#include "platform/afx/File.h"
#include "platform/os/Files.h"

#include <algorithm>
#include <sstream>

namespace hostsvc {
namespace {

constexpr const char* kRegistrationExtension = ".editor";

// The user's configuration folder: XDG_CONFIG_HOME when it is an absolute
// path (a relative one is ignored), else ~/.config.
std::string ConfigurationFolder()
{
    std::string config = afx::GetEnvironmentVariable("XDG_CONFIG_HOME");
    if (!config.empty() && config.front() == afx::PathSeparator)
        return config;
    std::string home = afx::GetEnvironmentVariable("HOME");
    // With neither variable usable, the empty result travels up through RegistrationFolder and
    // RegistrationFile to their callers.
    return home.empty() ? std::string() : afx::JoinPath(home, ".config");
}

// Reads "key=value" lines into a registration; values keep everything after the first "=".
EditorRegistration ParseRegistration(const std::string& text)
{
    EditorRegistration entry;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        std::string key = line.substr(0, equals);
        std::string value = line.substr(equals + 1);
        // Keys are matched exactly, blanks included; an unknown key is passed over and a repeated
        // one takes its last value.
        if (key == "clsid")
            entry.clsid = value;
        else if (key == "name")
            entry.name = value;
        else if (key == "library")
            entry.library = value;
    }
    return entry;
}

// The registration in `file`; nothing unless it is whole and names `clsid`,
// the class identifier its file name gives.
std::optional<EditorRegistration> ReadRegistrationFile(const std::string& file, const std::string& clsid)
{
    std::string text;
    if (!afx::ReadWholeFile(file, text))
        return std::nullopt;
    EditorRegistration entry = ParseRegistration(text);
    // A file copied or renamed to another class's name fails this comparison, so it cannot
    // register its editor under the wrong identifier.
    if (entry.clsid != clsid || entry.name.empty() || entry.library.empty())
        return std::nullopt;
    return entry;
}

// A value may not break the one-line-per-key layout.
bool IsOneLine(const std::string& value) { return value.find_first_of("\r\n") == std::string::npos; }

}  // namespace

std::string RegistrationFolder()
{
    std::string config = ConfigurationFolder();
    return config.empty() ? std::string() : afx::JoinPath(afx::JoinPath(config, "vedra"), "editors");
}

std::string RegistrationFile(REFCLSID clsid)
{
    std::string folder = RegistrationFolder();
    return folder.empty() ? std::string() : afx::JoinPath(folder, GuidToString(clsid) + kRegistrationExtension);
}

bool WriteRegistration(REFCLSID clsid, const std::string& name, const std::string& library)
{
    std::string file = RegistrationFile(clsid);
    // A line break in the name could add a line such as "library=..." that the parser would take
    // for a key of its own.
    if (file.empty() || !IsOneLine(name) || !IsOneLine(library))
        return false;
    if (!os::CreateFolders(RegistrationFolder()))
        return false;
    return afx::WriteWholeFile(file, "clsid=" + GuidToString(clsid) + "\nname=" + name + "\nlibrary=" + library + "\n");
}

std::optional<EditorRegistration> ReadRegistration(REFCLSID clsid)
{
    std::string file = RegistrationFile(clsid);
    return file.empty() ? std::nullopt : ReadRegistrationFile(file, GuidToString(clsid));
}

std::vector<EditorRegistration> ListRegistrations()
{
    std::vector<EditorRegistration> entries;
    const std::string folder = RegistrationFolder();
    const std::string extension = kRegistrationExtension;
    for (const std::string& name : os::FolderEntries(folder)) {
        // A name that is the extension alone has no identifier before it and is skipped.
        if (name.size() <= extension.size() || !name.ends_with(extension))
            continue;
        const std::string stem = name.substr(0, name.size() - extension.size());
        if (auto entry = ReadRegistrationFile(afx::JoinPath(folder, name), stem))
            entries.push_back(*entry);
    }
    std::sort(entries.begin(), entries.end(),
              [](const EditorRegistration& a, const EditorRegistration& b) { return a.clsid < b.clsid; });
    return entries;
}

bool RemoveRegistration(REFCLSID clsid, const std::string& name)
{
    // The name guards a class that another editor has since registered; a file that is not whole
    // also reads as nothing and stays in place.
    std::optional<EditorRegistration> entry = ReadRegistration(clsid);
    if (!entry || entry->name != name)
        return false;
    return CFile::Remove(RegistrationFile(clsid).c_str()) != FALSE;
}

}  // namespace hostsvc
