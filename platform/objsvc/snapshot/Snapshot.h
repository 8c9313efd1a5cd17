// A whole configuration database as plain values: what `quill export` writes
// and `quill import` reads. The storage backend fills one from a database and
// writes one into an empty database; the JSON archive turns one into a
// document and back. Nothing here touches a database or a file.
//
// Code text, colour files and file parameters are single-byte strings: every
// byte 0x00..0xFF is kept as it is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace objsvc::snapshot {

// Object classes, as stored. Every object has exactly one.
inline constexpr const char* kClassPObject = "PObject";            // plain configuration object (block, folder, ...)
inline constexpr const char* kClassSTCode = "STCode";              // Structured Text code (also a SEQ block's code object)
inline constexpr const char* kClassSEQ = "SEQ";                    // sequence block
inline constexpr const char* kClassTextObject = "TextObject";      // plain text object
inline constexpr const char* kClassSTTemplate = "STTemplate";      // ST template
inline constexpr const char* kClassSTReference = "STReference";    // template reference link
inline constexpr const char* kClassQuestion = "SubstitutionQuestion";

struct Parameter {
    std::string name;
    std::string value;  // text value

    bool operator==(const Parameter&) const = default;
};

struct FileParameter {
    std::string name;
    std::string bytes;  // file content, any bytes

    bool operator==(const FileParameter&) const = default;
};

// One answer of a reference: the question it answers and, for a question
// reached through nested references, the path of reference identifiers
// (19 characters each, no separator) that leads to it.
struct Answer {
    std::string question;  // identifier string of the question object
    std::string answer;    // empty: not answered (a raised question)
    std::string path;

    bool operator==(const Answer&) const = default;
};

struct Object {
    std::string oid;           // 19-character identifier string
    std::string objectClass;   // one of the kClass... names
    std::string typeName;      // "MON", "IND", "STBlock", "ST Control Question", ...
    std::string name;          // the "NAME" parameter
    std::uint32_t flags = 0;   // attribute flags; bit value 2: instance
    bool readOnly = false;
    std::string parent;        // enclosing object's identifier string, empty for none

    bool hasCode = false;      // false: the object holds no code text at all
    std::string code;
    bool hasColorFile = false;
    std::string colorFile;     // stored syntax colour file

    std::vector<Parameter> parameters;          // text parameters other than "NAME"
    std::vector<FileParameter> fileParameters;

    // ST templates
    std::int32_t templateVersion = 0;
    bool templateValid = true;

    // References: the template referred to, the template version the
    // reference was made with, and its answers.
    std::string referenceTemplate;
    std::int32_t referenceVersion = 0;
    std::vector<Answer> answers;

    bool operator==(const Object&) const = default;
};

// A connection from a source object's named connection point to a sink
// object's named connection point, e.g. code object "CNX_STReferences" to
// reference "CNX_STCode".
struct Connection {
    std::string oid;           // the connection's own identifier string
    std::string source;
    std::string sourcePoint;
    std::string sink;
    std::string sinkPoint;
    std::string sourceParam;   // connection parameters, empty when unused
    std::string sinkParam;

    bool operator==(const Connection&) const = default;
};

struct User {
    std::string login;
    std::vector<std::string> rights;  // "Read", "Write", ...

    bool operator==(const User&) const = default;
};

struct Snapshot {
    std::int32_t schemaVersion = 1;
    std::vector<Object> objects;        // in identifier order
    std::vector<Connection> connections;
    std::vector<User> users;

    bool operator==(const Snapshot&) const = default;
};

}  // namespace objsvc::snapshot
