// Writing a snapshot as an archive document.
#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/cli/archive/Archive.h"
#include "host/cli/archive/ArchiveKeys.h"
#include "host/cli/archive/Latin1.h"

namespace archive {
namespace {

using Json = nlohmann::ordered_json;
namespace snap = objsvc::snapshot;

// Snapshot text is Latin-1 bytes, while the JSON library takes strings as UTF-8 and throws from
// dump on invalid sequences. The byte F0 becomes the two bytes C3 B0, and plain ASCII stays as it
// is.
Json Text(const std::string& bytes) { return Json(Latin1ToUtf8(bytes)); }

// The elements of `items` ordered by the key `keyOf` gives, equal keys kept
// in their given order.
template <typename T, typename KeyOf>
std::vector<const T*> SortedBy(const std::vector<T>& items, KeyOf keyOf)
{
    // Sorts pointers, so that objects with long code are not copied. The pointers lead into
    // `items`, which must outlive the result and stay unchanged.
    std::vector<const T*> sorted;
    sorted.reserve(items.size());
    for (const T& item : items)
        sorted.push_back(&item);
    // Strings compare byte by byte, so "P10" comes before "P2". The callers' lambdas return
    // references, which spares a copy of the key at each comparison.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const T* a, const T* b) { return keyOf(*a) < keyOf(*b); });
    return sorted;
}

Json WriteParameters(const std::vector<snap::Parameter>& parameters)
{
    Json out = Json::array();
    for (const snap::Parameter* p : SortedBy(parameters, [](const auto& x) -> const std::string& { return x.name; }))
        out.push_back(Json{{key::kName, Text(p->name)}, {key::kValue, Text(p->value)}});
    return out;
}

Json WriteFileParameters(const std::vector<snap::FileParameter>& parameters)
{
    Json out = Json::array();
    for (const snap::FileParameter* p : SortedBy(parameters, [](const auto& x) -> const std::string& { return x.name; }))
        out.push_back(Json{{key::kName, Text(p->name)}, {key::kContent, Text(p->bytes)}});
    return out;
}

Json WriteReference(const snap::Object& object)
{
    Json answers = Json::array();
    // Answers are not sorted, unlike parameters: their given order is part of what is written.
    for (const snap::Answer& a : object.answers) {
        Json answer{{key::kQuestion, Text(a.question)}, {key::kAnswer, Text(a.answer)}};
        if (!a.path.empty())
            answer[key::kPath] = Text(a.path);
        answers.push_back(std::move(answer));
    }
    return Json{{key::kTemplate, Text(object.referenceTemplate)},
                {key::kVersion, object.referenceVersion},
                {key::kAnswers, std::move(answers)}};
}

Json WriteObject(const snap::Object& object)
{
    // ordered_json keeps members in the order they are added, so this list and the additions below
    // fix the layout of an object. Moving a line changes the text of every document.
    Json out{{key::kOid, Text(object.oid)},
             {key::kClass, Text(object.objectClass)},
             {key::kType, Text(object.typeName)},
             {key::kName, Text(object.name)},
             {key::kFlags, object.flags},
             {key::kReadOnly, object.readOnly}};
    if (!object.parent.empty())
        out[key::kParent] = Text(object.parent);
    // Decided by the flag and not by the text, so that empty code is written as "" and reads back
    // as present.
    if (object.hasCode)
        out[key::kCode] = Text(object.code);
    if (object.hasColorFile)
        out[key::kColorFile] = Text(object.colorFile);
    if (!object.parameters.empty())
        out[key::kParameters] = WriteParameters(object.parameters);
    if (!object.fileParameters.empty())
        out[key::kFileParameters] = WriteFileParameters(object.fileParameters);
    // The two class members follow the same rule as the reader, which requires them for their
    // class and refuses them for any other.
    if (object.objectClass == snap::kClassSTTemplate)
        out[key::kTemplate] = Json{{key::kVersion, object.templateVersion}, {key::kValid, object.templateValid}};
    if (object.objectClass == snap::kClassSTReference)
        out[key::kReference] = WriteReference(object);
    return out;
}

Json WriteConnection(const snap::Connection& c)
{
    Json out{{key::kOid, Text(c.oid)},
             {key::kSource, Text(c.source)},
             {key::kSourcePoint, Text(c.sourcePoint)},
             {key::kSink, Text(c.sink)},
             {key::kSinkPoint, Text(c.sinkPoint)}};
    if (!c.sourceParam.empty())
        out[key::kSourceParam] = Text(c.sourceParam);
    if (!c.sinkParam.empty())
        out[key::kSinkParam] = Text(c.sinkParam);
    return out;
}

Json WriteUser(const snap::User& user)
{
    // Works on a copy, as the user is const. Sorting makes two users with the same rights in a
    // different order give the same text.
    std::vector<std::string> rights = user.rights;
    std::sort(rights.begin(), rights.end());
    Json list = Json::array();
    for (const std::string& right : rights)
        list.push_back(Text(right));
    return Json{{key::kLogin, Text(user.login)}, {key::kRights, std::move(list)}};
}

// The names of the sections, in the order of the document.
constexpr const char* kSectionKeys[] = {key::kObjects, key::kConnections, key::kUsers};

// A key and its value as the document's pretty-printing writes them.
std::string Member(const char* name, const Json& value)
{
    return Json(name).dump() + ": " + value.dump();
}

}  // namespace

ArchiveWriter::ArchiveWriter(std::function<void(std::string_view piece)> out, std::int32_t schemaVersion)
    : m_out(std::move(out))
{
    // Already opens the array of objects, which matches the initial m_section and m_empty. `out`
    // is called from within the constructor, so what it writes to must exist before the writer
    // does.
    m_out("{\n  " + Member(key::kFormat, kFormatName) + ",\n  " + Member(key::kFormatVersion, kFormatVersion) +
          ",\n  " + Member(key::kSchemaVersion, schemaVersion) + ",\n  " + Json(key::kObjects).dump() + ": [");
}

void ArchiveWriter::Object(const snap::Object& object)
{
    Enter(Section::Objects);
    Element(WriteObject(object).dump(2));
}

// Closes the objects if they are still open. Enter does not go back to an earlier section, so the
// caller must have given all objects by now.
void ArchiveWriter::Connection(const snap::Connection& connection)
{
    Enter(Section::Connections);
    Element(WriteConnection(connection).dump(2));
}

void ArchiveWriter::User(const snap::User& user)
{
    Enter(Section::Users);
    Element(WriteUser(user).dump(2));
}

// Called once, after the last piece. Sections not yet reached are still written, so a snapshot
// without users ends with an empty "users" array, which the reader expects to find.
void ArchiveWriter::Finish()
{
    Enter(Section::Done);
    m_out("\n}\n");
}

void ArchiveWriter::Enter(Section section)
{
    // Goes one section at a time, so that a skipped one appears as an empty array. From Objects to
    // Users it closes the objects, opens and closes the connections as "[]", and opens the users.
    // If the section is already open, nothing is written.
    while (m_section < section) {
        Close();
        m_section = static_cast<Section>(static_cast<int>(m_section) + 1);
        m_empty = true;
        // Done has no entry in kSectionKeys, whose last index is that of Users.
        if (m_section != Section::Done)
            m_out(",\n  " + Json(kSectionKeys[static_cast<int>(m_section)]).dump() + ": [");
    }
}

void ArchiveWriter::Element(const std::string& json)
{
    // A string in the document holds no line break (it is written escaped),
    // so every line break is one of the layout's.
    std::string piece = m_empty ? "\n    " : ",\n    ";
    // Leaves about a sixteenth of extra room for the indentation added below; a wrong guess costs
    // a reallocation and nothing else.
    piece.reserve(piece.size() + json.size() + json.size() / 16);
    for (const char c : json) {
        piece += c;
        if (c == '\n')
            piece += "    ";
    }
    m_out(piece);
    m_empty = false;
}

void ArchiveWriter::Close()
{
    // An empty array closes on its own line as "[]"; otherwise the bracket goes on a new line at
    // the depth of the section's key.
    m_out(m_empty ? "]" : "\n  ]");
}

std::string WriteArchive(const snap::Snapshot& snapshot)
{
    std::string document;
    // The lambda appends to `document` by reference, and the constructor calls it at once, so
    // `document` has to be declared first.
    ArchiveWriter writer([&](std::string_view piece) { document += piece; }, snapshot.schemaVersion);
    for (const snap::Object* o : SortedBy(snapshot.objects, [](const auto& x) -> const std::string& { return x.oid; }))
        writer.Object(*o);
    for (const snap::Connection* c : SortedBy(snapshot.connections, [](const auto& x) -> const std::string& { return x.oid; }))
        writer.Connection(*c);
    for (const snap::User* u : SortedBy(snapshot.users, [](const auto& x) -> const std::string& { return x.login; }))
        writer.User(*u);
    writer.Finish();
    return document;
}

}  // namespace archive
