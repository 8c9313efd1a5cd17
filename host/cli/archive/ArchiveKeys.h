// Member names of the archive document, shared by its writer and reader.
#pragma once

namespace archive::key {

// Members of the document's root. All six are required, and the reader refuses any other.
inline constexpr const char* kFormat = "format";
inline constexpr const char* kFormatVersion = "formatVersion";
inline constexpr const char* kSchemaVersion = "schemaVersion";
inline constexpr const char* kObjects = "objects";
inline constexpr const char* kConnections = "connections";
inline constexpr const char* kUsers = "users";

// Members of an object. kOid also identifies a connection and kName also names a parameter.
// kTemplate has two uses: on a template object it holds version and validity, inside kReference it
// holds the identifier of the link's template.
inline constexpr const char* kOid = "oid";
inline constexpr const char* kClass = "class";
inline constexpr const char* kType = "type";
inline constexpr const char* kName = "name";
inline constexpr const char* kFlags = "flags";
inline constexpr const char* kReadOnly = "readOnly";
inline constexpr const char* kParent = "parent";
inline constexpr const char* kCode = "code";
inline constexpr const char* kColorFile = "colorFile";
inline constexpr const char* kParameters = "parameters";
inline constexpr const char* kFileParameters = "fileParameters";
inline constexpr const char* kTemplate = "template";
inline constexpr const char* kReference = "reference";

// Members of the values nested in an object. kVersion appears in both kTemplate and kReference;
// kPath may be left out of an answer.
inline constexpr const char* kValue = "value";
inline constexpr const char* kContent = "content";
inline constexpr const char* kVersion = "version";
inline constexpr const char* kValid = "valid";
inline constexpr const char* kAnswers = "answers";
inline constexpr const char* kQuestion = "question";
inline constexpr const char* kAnswer = "answer";
inline constexpr const char* kPath = "path";

// Members of a connection. The two param members may be left out and then read as empty.
inline constexpr const char* kSource = "source";
inline constexpr const char* kSourcePoint = "sourcePoint";
inline constexpr const char* kSourceParam = "sourceParam";
inline constexpr const char* kSink = "sink";
inline constexpr const char* kSinkPoint = "sinkPoint";
inline constexpr const char* kSinkParam = "sinkParam";

// Members of a user, both required.
inline constexpr const char* kLogin = "login";
inline constexpr const char* kRights = "rights";

}  // namespace archive::key
