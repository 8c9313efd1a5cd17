// The JSON configuration archive: a whole configuration (objects,
// connections, users) as one JSON document, and back. docs/
// configuration-format.md describes the document.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "host/cli/archive/FormatError.h"
#include "platform/objsvc/snapshot/Snapshot.h"

namespace archive {

// The document's format name and the version of the layout written here.
inline constexpr const char* kFormatName = "quill-configuration";
inline constexpr int kFormatVersion = 1;

// The document of a snapshot. Objects and connections are written in
// identifier order, users in login order, parameters in name order, so the
// same configuration always gives the same text.
std::string WriteArchive(const objsvc::snapshot::Snapshot& snapshot);

// Writes the same document piece by piece to `out`, as it is given: the
// objects, then the connections, then the users, each in the order the
// document keeps (the caller's), then Finish. Only the piece being written
// is held.
class ArchiveWriter {
public:
    ArchiveWriter(std::function<void(std::string_view piece)> out, std::int32_t schemaVersion);
    void Object(const objsvc::snapshot::Object& object);
    void Connection(const objsvc::snapshot::Connection& connection);
    void User(const objsvc::snapshot::User& user);
    void Finish();

private:
    enum class Section { Objects, Connections, Users, Done };
    // Ends the sections before `section` and opens it.
    void Enter(Section section);
    // An element of the open section's array: its JSON indented to its depth.
    void Element(const std::string& json);
    void Close();

    std::function<void(std::string_view piece)> m_out;
    Section m_section = Section::Objects;
    bool m_empty = true;  // the open section has no element yet
};

// The snapshot a document describes. Throws FormatError naming the place
// (a JSON pointer) of the first thing that does not fit the format.
objsvc::snapshot::Snapshot ReadArchive(std::string_view document);

}  // namespace archive
