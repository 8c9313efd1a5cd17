// quill ls DB: one line per object, tab-separated: identifier, class, type
// name, name.
#include <iostream>

#include "host/cli/archive/Latin1.h"
#include "host/cli/commands/Command.h"
#include "host/cli/commands/Database.h"
#include "platform/objsvc/snapshot/SnapshotIO.h"

namespace cli {
namespace {

// A stored text as one field of a line: tabs, line breaks, other control
// characters and backslashes written as escapes, single-byte text as UTF-8.
std::string Field(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (unsigned char c : text) {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\t')
            escaped += "\\t";
        else if (c == '\n')
            escaped += "\\n";
        else if (c == '\r')
            escaped += "\\r";
        else if (c < 0x20 || c == 0x7F)
            escaped += std::string("\\x") + kHex[c >> 4] + kHex[c & 0xF];
        else
            escaped += static_cast<char>(c);
    }
    return archive::Latin1ToUtf8(escaped);
}

}  // namespace

void RunList(const CommandArguments& arguments)
{
    std::string out;
    WithConfiguration(arguments[0], [&](objsvc::Store& store) {
        for (const objsvc::snapshot::ObjectListing& o : objsvc::snapshot::ListObjects(store))
            out += Field(o.oid) + '\t' + Field(o.objectClass) + '\t' + Field(o.typeName) + '\t' + Field(o.name) + '\n';
    });
    std::cout << out << std::flush;
}

}  // namespace cli
