// Reading an archive document into a snapshot, strictly: the first thing that
// does not fit the format ends the reading with its place.
#include <algorithm>
#include <limits>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "host/cli/archive/Archive.h"
#include "host/cli/archive/ArchiveKeys.h"
#include "host/cli/archive/Identifier.h"
#include "host/cli/archive/JsonPlace.h"
#include "host/cli/archive/UniqueKeys.h"
#include "platform/base/CodeMarkers.h"
#include "platform/objsvc/StoreFormat.h"

namespace archive {
namespace {

namespace snap = objsvc::snapshot;
using Json = nlohmann::json;

// Both limits are held as 64-bit values, so that 4294967295 fits and a number is checked against
// its range before it is cast down to 32 bits. The casts below therefore lose nothing.
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kUInt32Max = std::numeric_limits<std::uint32_t>::max();

// The classes ReadClass accepts. A class missing from this table is refused wherever it appears as
// an object's class.
const char* const kClasses[] = {snap::kClassPObject,    snap::kClassSTCode,      snap::kClassSEQ,
                                snap::kClassTextObject, snap::kClassSTTemplate,  snap::kClassSTReference,
                                snap::kClassQuestion};

// Checks the form alone, as in "1-000-0000-00000040". Whether the identifier names anything in the
// document is decided by the checks that run after all sections are read.
std::string ReadIdentifier(const JsonPlace& place)
{
    std::string text = place.Text();
    if (!IsIdentifier(text))
        place.Fail(place.Quoted() + " is not an object identifier (digit-3-4-8 digits, not null)");
    return text;
}

std::string ReadNonEmptyText(const JsonPlace& place)
{
    std::string text = place.Text();
    if (text.empty())
        place.Fail("must not be empty");
    return text;
}

// A name or answer: it may hold none of the characters that mark links and
// questions in stored code, which would make that code ambiguous.
std::string ReadStorableText(const JsonPlace& place)
{
    std::string text = place.Text();
    if (codetext::HoldsMarkerByte(text))
        place.Fail("holds one of the characters \u00F0, \u00BA, \u00A4 or \u00BF, which mark links and questions in code");
    return text;
}

// A path of nested references: identifiers written one after another.
std::string ReadPath(const JsonPlace& place)
{
    std::string path = place.Text();
    // An empty path passes, since its length leaves no remainder and the loop below does not run.
    // With the 19 characters of the digit-3-4-8 form, a path of 38 characters holds two
    // identifiers, and one of 40 is refused for the 2 left over.
    if (path.size() % kIdentifierLength != 0)
        place.Fail("is not a sequence of " + std::to_string(kIdentifierLength) + "-character identifiers");
    // The length check above makes each piece a full one, so no substr here comes out short. The
    // piece number in the message counts from 0.
    for (std::size_t at = 0; at < path.size(); at += kIdentifierLength) {
        if (!IsIdentifier(path.substr(at, kIdentifierLength)))
            place.Fail("piece " + std::to_string(at / kIdentifierLength) + " is not an object identifier");
    }
    return path;
}

// Parameter names that stand for members of the object itself.
const char* const kReservedParameters[] = {"NAME", "TYPE"};

// Named values ({"name": ..., valueKey: ...}) with unique, non-empty names,
// none of them `reserved`.
template <typename T>
std::vector<T> ReadNamedValues(const JsonPlace& place, const char* valueKey, std::string T::*value,
                               std::span<const char* const> reserved = {})
{
    // The key `valueKey` in the document and the member pointer `value` in T belong together: the
    // caller pairs "value" text with Parameter::value and file content with FileParameter::bytes,
    // so one function fills both types.
    std::vector<T> items;
    std::unordered_set<std::string> names;
    for (const JsonPlace& element : place.Elements()) {
        element.ExpectObject({key::kName, valueKey});
        T item;
        item.name = ReadNonEmptyText(element.Member(key::kName));
        item.*value = element.Member(valueKey).Text();
        // The set takes a copy of the name, which leaves item.name whole for the test below and
        // for the move into `items`. The move has to stay last.
        if (!names.insert(item.name).second)
            element.Member(key::kName).Fail("repeats the name of an earlier element");
        // The comparison is exact, so "NAME" is refused and "Name" is not. With the default empty
        // span nothing is found and every name passes, as happens for file parameters.
        if (std::find(reserved.begin(), reserved.end(), item.name) != reserved.end())
            element.Member(key::kName).Fail("\"" + item.name + "\" is no parameter: it is the object's own member");
        items.push_back(std::move(item));
    }
    return items;
}

void ReadTemplate(const JsonPlace& place, snap::Object& object)
{
    place.ExpectObject({key::kVersion, key::kValid});
    object.templateVersion = static_cast<std::int32_t>(place.Member(key::kVersion).Integer(0, kInt32Max));
    object.templateValid = place.Member(key::kValid).Boolean();
}

// The template is checked here for its form only, because the object it names may stand later in
// the document. CheckReferenceTemplates looks it up once all objects are read.
void ReadReference(const JsonPlace& place, snap::Object& object)
{
    place.ExpectObject({key::kTemplate, key::kVersion, key::kAnswers});
    object.referenceTemplate = ReadIdentifier(place.Member(key::kTemplate));
    object.referenceVersion = static_cast<std::int32_t>(place.Member(key::kVersion).Integer(0, kInt32Max));
    // Answers keep the order of the document, and the writer puts them out in that same order
    // without sorting them.
    for (const JsonPlace& element : place.Member(key::kAnswers).Elements()) {
        element.ExpectObject({key::kQuestion, key::kAnswer, key::kPath});
        snap::Answer answer;
        answer.question = ReadIdentifier(element.Member(key::kQuestion));
        answer.answer = ReadStorableText(element.Member(key::kAnswer));
        // Without this member the path stays empty. The writer leaves out an empty path in turn,
        // so an absent path is absent again after a round trip.
        if (element.Has(key::kPath))
            answer.path = ReadPath(element.Member(key::kPath));
        object.answers.push_back(std::move(answer));
    }
}

std::string ReadClass(const JsonPlace& place)
{
    std::string name = place.Text();
    // The lambda compares a std::string with each table entry, so the characters are compared and
    // not the pointers. Upper and lower case count as different.
    const auto known = std::find_if(std::begin(kClasses), std::end(kClasses), [&](const char* c) { return name == c; });
    if (known == std::end(kClasses))
        place.Fail(place.Quoted() + " is not an object class");
    return name;
}

// Whether the object carries the member `name`, which objects of `ownerClass`
// must have and objects of other classes must not.
bool HasClassMember(const JsonPlace& place, const char* name, const char* ownerClass, const std::string& objectClass)
{
    // Of the four cases, two are refused: an owner without the member and another class with it.
    // The result is true just when the member is there and belongs there, so a caller can fetch it
    // without asking again.
    const bool owner = objectClass == ownerClass;
    if (owner && !place.Has(name))
        place.Fail(std::string("missing member \"") + name + "\" of a " + objectClass + " object");
    if (!owner && place.Has(name))
        place.Member(name).Fail(std::string("only ") + ownerClass + " objects carry this member");
    return owner;
}

// Reads one object by itself. Rules that involve other objects, such as unique identifiers and the
// existence of the parent, are left to the checks at the end of ReadArchive.
snap::Object ReadObject(const JsonPlace& place)
{
    place.ExpectObject({key::kOid, key::kClass, key::kType, key::kName, key::kFlags, key::kReadOnly, key::kParent,
                        key::kCode, key::kColorFile, key::kParameters, key::kFileParameters, key::kTemplate,
                        key::kReference});
    snap::Object object;
    object.oid = ReadIdentifier(place.Member(key::kOid));
    object.objectClass = ReadClass(place.Member(key::kClass));
    object.typeName = place.Member(key::kType).Text();
    object.name = ReadStorableText(place.Member(key::kName));
    if (place.Has(key::kFlags))
        object.flags = static_cast<std::uint32_t>(place.Member(key::kFlags).Integer(0, kUInt32Max));
    object.readOnly = place.BooleanOr(key::kReadOnly, false);
    // An object without this member keeps an empty parent, which CheckIdentifiers takes as "no
    // enclosing object" and does not look up.
    if (place.Has(key::kParent))
        object.parent = ReadIdentifier(place.Member(key::kParent));
    // Presence is kept apart from the text, so that an object with empty code differs from one
    // with no code. The writer decides by this flag whether to write the member; the colour file
    // works the same way.
    object.hasCode = place.Has(key::kCode);
    object.code = place.TextOr(key::kCode, "");
    object.hasColorFile = place.Has(key::kColorFile);
    object.colorFile = place.TextOr(key::kColorFile, "");
    if (place.Has(key::kParameters))
        object.parameters =
            ReadNamedValues(place.Member(key::kParameters), key::kValue, &snap::Parameter::value, kReservedParameters);
    if (place.Has(key::kFileParameters))
        object.fileParameters =
            ReadNamedValues(place.Member(key::kFileParameters), key::kContent, &snap::FileParameter::bytes);
    // The class must have been read by now, as it decides whether "template" and "reference" are
    // required or forbidden. A template object with a "reference" member is refused by the second
    // call.
    if (HasClassMember(place, key::kTemplate, snap::kClassSTTemplate, object.objectClass))
        ReadTemplate(place.Member(key::kTemplate), object);
    if (HasClassMember(place, key::kReference, snap::kClassSTReference, object.objectClass))
        ReadReference(place.Member(key::kReference), object);
    return object;
}

// Both ends must name a point, while their parameters may be missing and then read as empty text.
// The source and sink are checked for form here and looked up in CheckIdentifiers.
snap::Connection ReadConnection(const JsonPlace& place)
{
    place.ExpectObject({key::kOid, key::kSource, key::kSourcePoint, key::kSourceParam, key::kSink, key::kSinkPoint,
                        key::kSinkParam});
    snap::Connection c;
    c.oid = ReadIdentifier(place.Member(key::kOid));
    c.source = ReadIdentifier(place.Member(key::kSource));
    c.sourcePoint = ReadNonEmptyText(place.Member(key::kSourcePoint));
    c.sourceParam = place.TextOr(key::kSourceParam, "");
    c.sink = ReadIdentifier(place.Member(key::kSink));
    c.sinkPoint = ReadNonEmptyText(place.Member(key::kSinkPoint));
    c.sinkParam = place.TextOr(key::kSinkParam, "");
    return c;
}

snap::User ReadUser(const JsonPlace& place)
{
    place.ExpectObject({key::kLogin, key::kRights});
    snap::User user;
    user.login = ReadNonEmptyText(place.Member(key::kLogin));
    for (const JsonPlace& right : place.Member(key::kRights).Elements())
        user.rights.push_back(ReadNonEmptyText(right));
    return user;
}

// Identifiers are unique over objects and connections; enclosing objects and
// connection ends name objects of the document.
void CheckIdentifiers(const snap::Snapshot& snapshot, const JsonPlace& root)
{
    // ReadArchive adds one snapshot entry for each array element, in order, so index i means the
    // same item in the snapshot and in these lists. That is how a failed check finds the place to
    // report, and it holds only for a snapshot read from this same root.
    const std::vector<JsonPlace> objects = root.Member(key::kObjects).Elements();
    const std::vector<JsonPlace> connections = root.Member(key::kConnections).Elements();
    std::unordered_set<std::string> objectOids;
    for (std::size_t i = 0; i < snapshot.objects.size(); ++i) {
        if (!objectOids.insert(snapshot.objects[i].oid).second)
            objects[i].Member(key::kOid).Fail("repeats the identifier of an earlier object");
    }
    // A second pass, because a parent may stand after the objects it encloses. All object
    // identifiers are in the set before the first parent is looked up.
    for (std::size_t i = 0; i < snapshot.objects.size(); ++i) {
        const std::string& parent = snapshot.objects[i].parent;
        if (!parent.empty() && !objectOids.count(parent))
            objects[i].Member(key::kParent).Fail("names no object of the document");
    }
    std::unordered_set<std::string> connectionOids;
    for (std::size_t i = 0; i < snapshot.connections.size(); ++i) {
        const snap::Connection& c = snapshot.connections[i];
        // The object test comes first, so an identifier already used by an object fails without
        // being added to connectionOids.
        if (objectOids.count(c.oid) || !connectionOids.insert(c.oid).second)
            connections[i].Member(key::kOid).Fail("repeats the identifier of an earlier object or connection");
        // The ends are looked up among the objects alone, so the identifier of another connection
        // is not accepted as a source or sink.
        if (!objectOids.count(c.source))
            connections[i].Member(key::kSource).Fail("names no object of the document");
        if (!objectOids.count(c.sink))
            connections[i].Member(key::kSink).Fail("names no object of the document");
    }
}

// A link's template is a template of the document: a link whose template is
// anything else could never be shown.
void CheckReferenceTemplates(const snap::Snapshot& snapshot, const JsonPlace& root)
{
    const std::vector<JsonPlace> objects = root.Member(key::kObjects).Elements();
    // Maps each identifier to its class. emplace would keep the first of two equal identifiers,
    // but CheckIdentifiers has run before and refused such a document.
    std::unordered_map<std::string, std::string> classes;
    for (const snap::Object& object : snapshot.objects)
        classes.emplace(object.oid, object.objectClass);
    for (std::size_t i = 0; i < snapshot.objects.size(); ++i) {
        const snap::Object& object = snapshot.objects[i];
        // Objects of other classes carry no "reference" member, so there is nothing to compare and
        // no place to report.
        if (object.objectClass != snap::kClassSTReference)
            continue;
        const auto found = classes.find(object.referenceTemplate);
        // Fails both when no object has the identifier and when the object that has it is of
        // another class, for example a link that names a second link as its template.
        if (found == classes.end() || found->second != snap::kClassSTTemplate)
            objects[i].Member(key::kReference).Member(key::kTemplate).Fail("names no template of the document");
    }
}

// Logins are compared exactly, so two that differ in case count as two users. The later one of an
// equal pair is reported.
void CheckUsers(const snap::Snapshot& snapshot, const JsonPlace& root)
{
    const std::vector<JsonPlace> users = root.Member(key::kUsers).Elements();
    std::unordered_set<std::string> logins;
    for (std::size_t i = 0; i < snapshot.users.size(); ++i) {
        if (!logins.insert(snapshot.users[i].login).second)
            users[i].Member(key::kLogin).Fail("repeats the login of an earlier user");
    }
}

// Runs before any object is read, so that a document of a newer version is refused for its version
// and not for some detail of its objects.
void CheckHeader(const JsonPlace& root)
{
    const JsonPlace format = root.Member(key::kFormat);
    if (format.Text() != kFormatName)
        format.Fail(std::string("expected \"") + kFormatName + "\"");
    const JsonPlace version = root.Member(key::kFormatVersion);
    const std::int64_t number = version.Integer(1, kInt32Max);
    // With kFormatVersion at 1, version 2 gets this message, while 0 is already outside the range
    // asked for above.
    if (number > kFormatVersion)
        version.Fail("format version " + std::to_string(number) + " is newer than this program reads ("
                     + std::to_string(kFormatVersion) + ")");
}

// A database of a newer schema would hold what this program cannot keep.
std::int32_t ReadSchemaVersion(const JsonPlace& place)
{
    const std::int64_t number = place.Integer(1, kInt32Max);
    // Older schema versions from 1 on are accepted, and the number goes into the snapshot as it
    // was read, so the writer puts out the same one.
    if (number > objsvc::kSnapshotVersion)
        place.Fail("schema version " + std::to_string(number) + " is newer than this program's ("
                   + std::to_string(objsvc::kSnapshotVersion) + ")");
    return static_cast<std::int32_t>(number);
}

// The place of a JSON syntax error as "line L, column C" (both from 1).
std::string TextPosition(std::string_view document, std::size_t byte)
{
    const std::size_t end = std::min(byte == 0 ? 0 : byte - 1, document.size());
    const std::string_view before = document.substr(0, end);
    const std::size_t line = 1 + std::count(before.begin(), before.end(), '\n');
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = 1 + end - (lineStart == std::string_view::npos ? 0 : lineStart + 1);
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The place of a number the library cannot hold: its text, quoted in the
// library's message, found in the document; the whole document when it is not.
std::string NumberPosition(std::string_view document, const std::string& message)
{
    const std::size_t open = message.find('\'');
    const std::size_t close = message.rfind('\'');
    // Covers a message without quotes, with a single one (both searches then find the same place)
    // and with nothing between them. The empty place stands for the whole document.
    if (open == std::string::npos || close <= open + 1)
        return "";
    const std::size_t at = document.find(std::string_view(message).substr(open + 1, close - open - 1));
    // find counts from 0 and TextPosition from 1, hence the added 1.
    return at == std::string_view::npos ? std::string() : TextPosition(document, at + 1);
}

// The library's description of a syntax error without its own prefix and
// position, on one line.
std::string SyntaxProblem(const nlohmann::json::parse_error& error)
{
    std::string text = error.what();
    const std::size_t column = text.find("column ");
    const std::size_t colon = text.find(": ", column == std::string::npos ? 0 : column);
    if (colon != std::string::npos)
        text = text.substr(colon + 2);
    std::replace(text.begin(), text.end(), '\n', ' ');
    return "not JSON: " + text;
}

Json Parse(std::string_view document)
{
    try {
        // The callback works while the text is being parsed, since the finished JSON object holds
        // each key once and no longer shows a repetition.
        return Json::parse(document, RefuseRepeatedKeys());
    } catch (const nlohmann::json::parse_error& error) {
        throw FormatError(TextPosition(document, error.byte), SyntaxProblem(error));
    } catch (const nlohmann::json::out_of_range& error) {
        // The library throws this for a number beyond the range of a double, such as 1e999. The
        // exception carries no byte position, so the place is searched for by the number's text.
        throw FormatError(NumberPosition(document, error.what()), "not JSON: a number too large to be read");
    }
}

}  // namespace

snap::Snapshot ReadArchive(std::string_view document)
{
    const Json json = Parse(document);
    const JsonPlace root(json, "");
    root.ExpectObject({key::kFormat, key::kFormatVersion, key::kSchemaVersion, key::kObjects, key::kConnections,
                       key::kUsers});
    CheckHeader(root);

    snap::Snapshot snapshot;
    snapshot.schemaVersion = ReadSchemaVersion(root.Member(key::kSchemaVersion));
    for (const JsonPlace& element : root.Member(key::kObjects).Elements())
        snapshot.objects.push_back(ReadObject(element));
    for (const JsonPlace& element : root.Member(key::kConnections).Elements())
        snapshot.connections.push_back(ReadConnection(element));
    for (const JsonPlace& element : root.Member(key::kUsers).Elements())
        snapshot.users.push_back(ReadUser(element));
    // These checks need every section read, as they compare entries with each other and look up
    // identifiers across sections. CheckIdentifiers goes before CheckReferenceTemplates, which
    // relies on unique identifiers. A fault of form anywhere is thus reported before a fault
    // between entries.
    CheckIdentifiers(snapshot, root);
    CheckReferenceTemplates(snapshot, root);
    CheckUsers(snapshot, root);
    return snapshot;
}

}  // namespace archive
