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

// Snapshot strings are single-byte text, while JSON needs UTF-8. Each byte becomes the character
// of the same number, so byte 0xF0 is written as U+00F0, two bytes in UTF-8; JsonPlace::Text turns
// it back.
Json Text(const std::string& bytes) { return Json(Latin1ToUtf8(bytes)); }

// The elements of `items` ordered by the key `keyOf` gives, equal keys kept
// in their given order.
template <typename T, typename KeyOf>
std::vector<const T*> SortedBy(const std::vector<T>& items, KeyOf keyOf)
{
    // Holds pointers into `items` to avoid copying whole objects, so the result is valid only
    // while `items` lives unchanged.
    std::vector<const T*> sorted;
    sorted.reserve(items.size());
    for (const T& item : items)
        sorted.push_back(&item);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const T* a, const T* b) { return keyOf(*a) < keyOf(*b); });
    return sorted;
}

Json WriteParameters(const std::vector<snap::Parameter>& parameters)
{
    Json out = Json::array();
    // The lambda names its return type as a reference; without it each comparison would copy two
    // strings.
    for (const snap::Parameter* p : SortedBy(parameters, [](const auto& x) -> const std::string& { return x.name; }))
        out.push_back(Json{{key::kName, Text(p->name)}, {key::kValue, Text(p->value)}});
    return out;
}

// File contents also go through Text, so any byte value can be stored in the JSON string.
Json WriteFileParameters(const std::vector<snap::FileParameter>& parameters)
{
    Json out = Json::array();
    for (const snap::FileParameter* p : SortedBy(parameters, [](const auto& x) -> const std::string& { return x.name; }))
        out.push_back(Json{{key::kName, Text(p->name)}, {key::kContent, Text(p->bytes)}});
    return out;
}

// Answers keep the snapshot's order, unlike parameters, and are not sorted.
Json WriteReference(const snap::Object& object)
{
    Json answers = Json::array();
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

// The ordered Json type keeps members in the order they are added, so the text has the fixed
// members first and the optional ones after them in this sequence. Each optional member is left
// out under the condition that the reader restores from its absence.
Json WriteObject(const snap::Object& object)
{
    Json out{{key::kOid, Text(object.oid)},
             {key::kClass, Text(object.objectClass)},
             {key::kType, Text(object.typeName)},
             {key::kName, Text(object.name)},
             {key::kFlags, object.flags},
             {key::kReadOnly, object.readOnly}};
    if (!object.parent.empty())
        out[key::kParent] = Text(object.parent);
    // Tests the flag and not the text, so that code which is present but empty is still written.
    if (object.hasCode)
        out[key::kCode] = Text(object.code);
    if (object.hasColorFile)
        out[key::kColorFile] = Text(object.colorFile);
    if (!object.parameters.empty())
        out[key::kParameters] = WriteParameters(object.parameters);
    if (!object.fileParameters.empty())
        out[key::kFileParameters] = WriteFileParameters(object.fileParameters);
    // The class alone decides, matching HasClassMember in the reader, which demands the member on
    // this class and refuses it on others.
    if (object.objectClass == snap::kClassSTTemplate)
        out[key::kTemplate] = Json{{key::kVersion, object.templateVersion}, {key::kValid, object.templateValid}};
    if (object.objectClass == snap::kClassSTReference)
        out[key::kReference] = WriteReference(object);
    return out;
}

// Empty parameter names are left out; the reader's TextOr gives them back as empty.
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
    // Sorted in a copy, as the snapshot is const. Users who differ only in the order of their
    // rights are written alike.
    std::vector<std::string> rights = user.rights;
    std::sort(rights.begin(), rights.end());
    Json list = Json::array();
    for (const std::string& right : rights)
        list.push_back(Text(right));
    return Json{{key::kLogin, Text(user.login)}, {key::kRights, std::move(list)}};
}

}  // namespace

// Sorts each list before writing, so the order in the snapshot's vectors does not show in the
// text. Each list is moved into the document at the end.
std::string WriteArchive(const snap::Snapshot& snapshot)
{
    Json objects = Json::array();
    for (const snap::Object* o : SortedBy(snapshot.objects, [](const auto& x) -> const std::string& { return x.oid; }))
        objects.push_back(WriteObject(*o));
    Json connections = Json::array();
    for (const snap::Connection* c : SortedBy(snapshot.connections, [](const auto& x) -> const std::string& { return x.oid; }))
        connections.push_back(WriteConnection(*c));
    Json users = Json::array();
    for (const snap::User* u : SortedBy(snapshot.users, [](const auto& x) -> const std::string& { return x.login; }))
        users.push_back(WriteUser(*u));

    Json document{{key::kFormat, kFormatName},
                  {key::kFormatVersion, kFormatVersion},
                  {key::kSchemaVersion, snapshot.schemaVersion},
                  {key::kObjects, std::move(objects)},
                  {key::kConnections, std::move(connections)},
                  {key::kUsers, std::move(users)}};
    // Indents by two spaces and ends with a line end. The layout is part of the result, since
    // equal configurations must give equal text.
    return document.dump(2) + "\n";
}

}  // namespace archive
