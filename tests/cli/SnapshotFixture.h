// A small configuration that uses every field of a snapshot, for the archive
// and database round-trip tests.
#pragma once

#include <string>

#include "platform/objsvc/snapshot/Snapshot.h"

namespace clitest {

// Every byte value 0x00..0xFF once, in order.
inline std::string AllBytes()
{
    std::string bytes;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int b = 0; b < 256; ++b)
        bytes.push_back(static_cast<char>(b));
    return bytes;
}

// An object with its identity set and every other field at its default.
inline objsvc::snapshot::Object MakeObject(const char* oid, const char* objectClass, const char* typeName,
                                           const char* name, const char* parent = "")
{
    objsvc::snapshot::Object object;
    object.oid = oid;
    object.objectClass = objectClass;
    object.typeName = typeName;
    object.name = name;
    object.parent = parent;
    return object;
}

// Joins the objects by identifier: area 1 encloses template 2 and code 4, template 2 encloses
// question 3, and code 4 encloses link 5, which points back at template 2. Empty strings and bytes
// above 7F are spread over the fields, so a round trip that drops empty values or converts text
// shows a difference.
inline objsvc::snapshot::Snapshot FullSnapshot()
{
    namespace snap = objsvc::snapshot;
    snap::Snapshot s;
    snap::Object area = MakeObject("1-000-0000-00000001", snap::kClassPObject, "Area", "AREA");
    area.parameters = {{"DESCRIPTION", "plant \xE4rea"}, {"AUTHOR", ""}};
    snap::Object tmpl = MakeObject("1-000-0000-00000002", snap::kClassSTTemplate, "ST_TMPL", "TMPL",
                                   "1-000-0000-00000001");
    tmpl.hasColorFile = true;
    tmpl.colorFile = "[ST  ]\r\nTabSize=4\r\n";
    tmpl.templateVersion = 3;
    tmpl.templateValid = false;
    snap::Object question = MakeObject("1-000-0000-00000003", snap::kClassQuestion, "ST Control Question", "TAG",
                                       "1-000-0000-00000002");
    snap::Object code = MakeObject("1-000-0000-00000004", snap::kClassSTCode, "ST_CODE", "CODE \xE4\xFF",
                                   "1-000-0000-00000001");
    // Sets the highest bit as well as bit 1; the value 2147483650 does not fit a signed 32-bit
    // number, so it shows a conversion through one.
    code.flags = 0x80000002u;
    code.readOnly = true;
    code.hasCode = true;
    // AllBytes starts with a zero byte, so the code survives only if its length is carried along.
    // The literal is split after \xF0 because the digit 1 would otherwise join the escape.
    code.code = AllBytes() + "\r\n\xF0" "1-000-0000-00000005;LONG;\xBA\r\n";
    code.fileParameters = {{"LastCompiledSource", AllBytes()}, {"CompilationStatus", ""}};
    snap::Object link = MakeObject("1-000-0000-00000005", snap::kClassSTReference, "STReference", "LINK",
                                   "1-000-0000-00000004");
    link.referenceTemplate = "1-000-0000-00000002";
    // Differs from the template's version 3, so mixing up the two fields would show.
    link.referenceVersion = 2;
    // The second answer has an empty value and a path of two 19-character identifiers joined
    // without a separator, 38 characters in all.
    link.answers = {{"1-000-0000-00000003", "FIC\xE9" "101", ""},
                    {"1-000-0000-00000003", "", "1-000-0000-000000051-000-0000-00000005"}};
    snap::Object empty = MakeObject("9-999-9999-99999999", snap::kClassSEQ, "IND", "");
    empty.hasCode = true;  // code that is present but empty
    s.objects = {area, tmpl, question, code, link, empty};
    // The first connection leaves its last two fields empty; the second fills them with text
    // ending in the bytes 01 and FF.
    s.connections = {{"1-000-0000-00000100", "1-000-0000-00000004", "CNX_STReferences", "1-000-0000-00000005",
                      "CNX_STCode", "", ""},
                     {"1-000-0000-00000101", "1-000-0000-00000002", "CNX_Substitutions", "1-000-0000-00000003",
                      "CNX_Template", "src\x01", "sink\xFF"}};
    s.users = {{"alice", {"Read", "Write"}}, {"bob", {"Read"}}};
    return s;
}

}  // namespace clitest
