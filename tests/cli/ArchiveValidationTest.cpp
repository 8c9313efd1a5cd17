// A document that does not fit the format is refused with the place where it
// does not fit.
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/cli/archive/Archive.h"
#include "tests/cli/SnapshotFixture.h"

namespace {

using Json = nlohmann::json;

// One row is one fault. The place is compared in full and the problem only as a part of the
// message, so wording around it may change without breaking a row.
struct BadDocument {
    const char* what;
    // Changes a copy of a valid document in place; it relies on the members and array positions of
    // the fixture being there.
    std::function<void(Json&)> spoil;
    // A JSON pointer to the fault, where an empty string means the whole document. A missing
    // member is reported at the object that lacks it, as no pointer to the member itself would
    // lead anywhere.
    const char* place;
    const char* problem;  // a part of the message
};

// Objects in the fixture's document, in identifier order.
constexpr int kArea = 0, kTemplate = 1, kCode = 3, kLink = 4;

// Positions count from zero: in "ab€" the faulty character is number 2, and in the 38-character
// answer path the second identifier is piece 1. The key a/b~ appears as a~1b~0 because JSON
// pointers escape both signs. The malformed identifier 1-00-0000-000000001 has the right length of
// 19 but wrong groups, so a check of the length alone would let it through. 4294967296 is the
// first value that needs more than 32 bits.
const BadDocument kBadDocuments[] = {
    {"top level not an object", [](Json& d) { d = Json::array(); }, "", "expected an object, found an array"},
    {"unknown top-level member", [](Json& d) { d["extra"] = 1; }, "/extra", "unknown member \"extra\""},
    {"wrong format name", [](Json& d) { d["format"] = "other"; }, "/format", "expected \"quill-configuration\""},
    {"newer format", [](Json& d) { d["formatVersion"] = 2; }, "/formatVersion", "newer than this program reads"},
    {"missing objects", [](Json& d) { d.erase("objects"); }, "", "missing member \"objects\""},
    {"objects not an array", [](Json& d) { d["objects"] = Json::object(); }, "/objects", "expected an array"},
    {"newer schema", [](Json& d) { d["schemaVersion"] = 2; }, "/schemaVersion", "schema version 2 is newer"},
    {"schema version zero", [](Json& d) { d["schemaVersion"] = 0; }, "/schemaVersion", "out of range"},
    {"name holding a link end marker", [](Json& d) { d["objects"][kLink]["name"] = "N\u00BA 5"; },
     "/objects/4/name", "mark links and questions in code"},
    {"answer holding a link start marker",
     [](Json& d) { d["objects"][kLink]["reference"]["answers"][0]["answer"] = "Gu\u00F0r\u00FAn"; },
     "/objects/4/reference/answers/0/answer", "mark links and questions in code"},
    {"link whose template is no template",
     [](Json& d) { d["objects"][kLink]["reference"]["template"] = d["objects"][kCode]["oid"]; },
     "/objects/4/reference/template", "names no template of the document"},
    {"malformed identifier", [](Json& d) { d["objects"][kArea]["oid"] = "1-00-0000-000000001"; },
     "/objects/0/oid", "is not an object identifier"},
    {"null identifier", [](Json& d) { d["objects"][kArea]["oid"] = "0-000-0000-00000000"; }, "/objects/0/oid",
     "is not an object identifier"},
    {"unknown class", [](Json& d) { d["objects"][kArea]["class"] = "Folder"; }, "/objects/0/class",
     "\"Folder\" is not an object class"},
    {"missing name", [](Json& d) { d["objects"][kCode].erase("name"); }, "/objects/3", "missing member \"name\""},
    {"negative flags", [](Json& d) { d["objects"][kCode]["flags"] = -1; }, "/objects/3/flags", "out of range"},
    {"flags beyond 32 bits", [](Json& d) { d["objects"][kCode]["flags"] = 4294967296u; }, "/objects/3/flags",
     "out of range"},
    {"fractional flags", [](Json& d) { d["objects"][kCode]["flags"] = 2.5; }, "/objects/3/flags",
     "expected an integer, found a number"},
    {"read-only as text", [](Json& d) { d["objects"][kCode]["readOnly"] = "yes"; }, "/objects/3/readOnly",
     "expected true or false"},
    {"code not a string", [](Json& d) { d["objects"][kCode]["code"] = 7; }, "/objects/3/code",
     "expected a string, found an integer"},
    {"code beyond single bytes", [](Json& d) { d["objects"][kCode]["code"] = "ab\u20AC"; }, "/objects/3/code",
     "character 2 is outside U+0000..U+00FF"},
    {"parameter name repeated",
     [](Json& d) { d["objects"][kArea]["parameters"][1]["name"] = d["objects"][kArea]["parameters"][0]["name"]; },
     "/objects/0/parameters/1/name", "repeats the name"},
    {"parameter standing for the name", [](Json& d) { d["objects"][kArea]["parameters"][0]["name"] = "TYPE"; },
     "/objects/0/parameters/0/name", "\"TYPE\" is no parameter"},
    {"unknown parameter member", [](Json& d) { d["objects"][kArea]["parameters"][0]["a/b~"] = 1; },
     "/objects/0/parameters/0/a~1b~0", "unknown member"},
    {"template without its version", [](Json& d) { d["objects"][kTemplate]["template"].erase("version"); },
     "/objects/1/template", "missing member \"version\""},
    {"template object without template member", [](Json& d) { d["objects"][kTemplate].erase("template"); },
     "/objects/1", "missing member \"template\" of a STTemplate object"},
    {"template member on code", [](Json& d) { d["objects"][kCode]["template"] = d["objects"][kTemplate]["template"]; },
     "/objects/3/template", "only STTemplate objects carry this member"},
    {"answer path of a wrong length", [](Json& d) { d["objects"][kLink]["reference"]["answers"][1]["path"] = "1-000"; },
     "/objects/4/reference/answers/1/path", "is not a sequence of 19-character identifiers"},
    {"answer path with a bad piece",
     [](Json& d) { d["objects"][kLink]["reference"]["answers"][1]["path"] = "1-000-0000-00000005x-000-0000-00000005"; },
     "/objects/4/reference/answers/1/path", "piece 1 is not an object identifier"},
    {"repeated object identifier", [](Json& d) { d["objects"][kLink]["oid"] = d["objects"][kCode]["oid"]; },
     "/objects/4/oid", "repeats the identifier"},
    {"enclosing object missing", [](Json& d) { d["objects"][kCode]["parent"] = "5-555-5555-55555555"; },
     "/objects/3/parent", "names no object of the document"},
    {"connection to no object", [](Json& d) { d["connections"][0]["sink"] = "5-555-5555-55555555"; },
     "/connections/0/sink", "names no object of the document"},
    {"connection with an object's identifier", [](Json& d) { d["connections"][0]["oid"] = d["objects"][kArea]["oid"]; },
     "/connections/0/oid", "repeats the identifier"},
    {"connection point empty", [](Json& d) { d["connections"][1]["sourcePoint"] = ""; },
     "/connections/1/sourcePoint", "must not be empty"},
    {"repeated login", [](Json& d) { d["users"][1]["login"] = "alice"; }, "/users/1/login", "repeats the login"},
    {"right not a string", [](Json& d) { d["users"][0]["rights"][0] = true; }, "/users/0/rights/0",
     "expected a string, found a boolean"},
};

// JSON lets a document name a key twice; the reader refuses it where the
// key repeats instead of keeping one of the values.
TEST(ArchiveValidation, ARepeatedKeyIsRefusedAtItsPlace)
{
    // The document is compacted by parsing and dumping it, so the search texts below can be
    // written without spaces. The repeated keys are then put in as text, because a Json object
    // cannot hold one key twice.
    const std::string good = Json::parse(archive::WriteArchive(clitest::FullSnapshot())).dump();
    // Each insertion comes before the existing key, so the original one is the repetition: with
    // users put first, the document's own users member is refused. In the last case both keys are
    // inside the new element, and the repetition must be reported although an object is no valid
    // right either.
    const struct {
        std::string from, to, place;
    } cases[] = {
        {"{", "{\"users\":[],", "/users"},
        {"\"objects\":[{", "\"objects\":[{\"name\":\"X\",", "/objects/0/name"},
        {"\"rights\":[", "\"rights\":[{\"a\":1,\"a\":2},", "/users/0/rights/0/a"},
    };
    for (const auto& c : cases) {
        std::string document = good;
        // The first match is the one changed: the outermost brace, the first object, and the
        // rights of the first user. The expected places depend on that.
        const std::size_t at = document.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        document.replace(at, c.from.size(), c.to);
        try {
            archive::ReadArchive(document);
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << c.place << ": accepted";
        } catch (const archive::FormatError& e) {
            EXPECT_EQ(e.Place(), c.place) << e.what();
            EXPECT_NE(std::string(e.what()).find("repeats the key"), std::string::npos) << e.what();
        }
    }
}

TEST(ArchiveValidation, EachBadDocumentIsRefusedAtItsPlace)
{
    const Json good = Json::parse(archive::WriteArchive(clitest::FullSnapshot()));
    // The unspoiled document must be accepted first; otherwise a fault in the fixture could cause
    // the refusals below and hide what each row is meant to show.
    ASSERT_NO_THROW(archive::ReadArchive(good.dump()));
    for (const BadDocument& bad : kBadDocuments) {
        // Every row starts from a fresh copy, so one fault cannot add to the next and the rows may
        // stand in any order.
        Json document = good;
        bad.spoil(document);
        try {
            archive::ReadArchive(document.dump());
            ADD_FAILURE() << bad.what << ": accepted";
        } catch (const archive::FormatError& e) {
            EXPECT_EQ(e.Place(), bad.place) << bad.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(bad.problem), std::string::npos) << bad.what << ": " << e.what();
            // The message has to stay on one line, because the command line program reports a
            // failure as a single line.
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << bad.what;
        }
    }
}

TEST(ArchiveValidation, SyntaxErrorsNameLineAndColumn)
{
    // Lines and columns count from 1. In the second case the literal takes columns 13 to 15, so it
    // breaks at the line end in column 16. The third text stops too early and is reported at its
    // end. The byte FF is not valid UTF-8 and is named at its own column. 4444E4444 is well formed
    // but too large for a double, and is reported where the number begins.
    const struct {
        const char* text;
        const char* place;
    } cases[] = {
        {"", "line 1, column 1"},
        {"{\n  \"format\": tru\n}", "line 2, column 16"},
        {"{\"a\": 1,\n\n", "line 3, column 1"},
        {"{\"a\": \"\xFF\"}", "line 1, column 8"},
        {"{\"a\":\n 4444E4444}", "line 2, column 2"},
    };
    for (const auto& c : cases) {
        try {
            archive::ReadArchive(c.text);
            ADD_FAILURE() << c.text << ": accepted";
        } catch (const archive::FormatError& e) {
            // Text that cannot be parsed has no members to point to, so the place is a line and
            // column here instead of a JSON pointer.
            EXPECT_EQ(e.Place(), c.place) << e.what();
            EXPECT_NE(std::string(e.what()).find("not JSON"), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
        }
    }
}

}  // namespace
