/*
 * Builds the navigator's flat list of objects and supplies the headings they are grouped under.
 * One listing gives a row per object; a read transaction then goes over the rows, looks up each
 * enclosing row by identifier, and settles which object opening a row shows. Templates find their
 * code through a connection, while ST blocks get theirs from the child's row, which writes into
 * its parent's. Headings and their order come from one table, so the two cannot disagree.
 */
#include "host/qt/NavigatorListing.h"

#include "platform/objsvc/ErrorMgr.h"
#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/Objects.h"
#include "platform/objsvc/Store.h"
#include "platform/objsvc/Transaction.h"
#include "platform/objsvc/snapshot/SnapshotIO.h"

#include <unordered_map>

namespace vedra {
namespace {

namespace snap = objsvc::snapshot;

struct Kind {
    const char* objectClass;
    const char* heading;
};

// In the order the navigator shows them.
constexpr Kind kKinds[] = {
    {snap::kClassSEQ, "SEQ Blocks"},
    {snap::kClassSTCode, "ST Code"},
    {snap::kClassSTTemplate, "ST Templates"},
    {snap::kClassTextObject, "Text Objects"},
    {snap::kClassSTReference, "Template Reference Links"},
    {snap::kClassQuestion, "Substitution Questions"},
    {snap::kClassPObject, "Configuration Objects"},
};

// The ST code object that holds a template's code, when it is not its own.
std::optional<std::string> TemplateCode(const CpoPObject& templ)
{
    // A failed lookup and a template without connected code give the same answer, and the caller
    // then opens the template itself. With several connected codes the first is taken.
    std::vector<COidHandle<CpoPObject>> codes;
    if (FAILED(templ.GetConnectedObjects(kCnxCode, codes)) || codes.empty())
        return std::nullopt;
    return codes.front().Stringify();
}

// Reads every template's row and connections at once, for TemplateCode.
void ReadTemplatesAhead(const std::vector<NavigatorEntry>& entries)
{
    std::vector<COidStruct> templates;
    for (const NavigatorEntry& e : entries) {
        COidBase oid;
        // An identifier that does not parse is only left out of the read ahead.
        if (e.objectClass == snap::kClassSTTemplate && oid.DeStringify(e.oid) == S_OK)
            templates.push_back(oid);
    }
    objsvc::ReadObjectsAhead(templates, true);
}

// An ST block: a plain object whose code is its ST code child.
bool IsSTBlock(const NavigatorEntry& e)
{
    return e.objectClass == snap::kClassPObject && e.typeName == kTypeSTBlock;
}

}  // namespace

std::string KindHeading(const std::string& objectClass)
{
    // A class missing from the table is listed under its own class name.
    for (const Kind& k : kKinds) {
        if (objectClass == k.objectClass)
            return k.heading;
    }
    return objectClass;
}

// The place is the index in kKinds: SEQ blocks give 0, configuration objects 6. Every class not in
// the table gives 7 and so shares the place after all the known ones.
int KindOrder(const std::string& objectClass)
{
    int order = 0;
    for (const Kind& k : kKinds) {
        if (objectClass == k.objectClass)
            return order;
        ++order;
    }
    return order;
}

// The listing reads every object with its enclosing object in one statement;
// only a template's code object is read in a second transaction.
std::optional<std::vector<NavigatorEntry>> ListNavigatorEntries()
{
    std::vector<snap::ObjectListing> objects;
    try {
        objects = snap::ListObjects(objsvc::CurrentStore());
    } catch (const CObjectStoreException& e) {
        GetErrorManager()->ReportError(e.what(), 2, nullptr, 2);
        return std::nullopt;
    }
    std::vector<NavigatorEntry> entries;
    std::unordered_map<std::string, size_t> byOid;
    for (const snap::ObjectListing& o : objects) {
        // Rows are found by index, not by pointer, because the vector may move its elements while
        // it grows.
        byOid[o.oid] = entries.size();
        // Opening a row starts out as opening the object itself; the ST block rule below relies on
        // this to tell that no code child has been taken yet.
        entries.push_back({o.oid, o.objectClass, o.typeName, o.name, o.parent, {}, {}, o.oid});
    }
    bool ok = objsvc::RunTransaction(
        "ProjectNavigatorList", objsvc::TransMode::Read, std::nullopt, OBJSVC_HERE("ProjectNavigator"),
        [&](CTransToken&) {
            // Has to come before the loop, which asks for the templates' code one at a time.
            ReadTemplatesAhead(entries);
            for (NavigatorEntry& e : entries) {
                if (e.objectClass == snap::kClassSTTemplate) {
                    COidHandle<CpoPObject> object;
                    object.DeStringify(e.oid);
                    e.openOid = TemplateCode(*object).value_or(e.oid);
                }
                // Objects at the top, or whose parent was not listed, keep an empty parent name
                // and type.
                auto found = byOid.find(e.parentOid);
                if (found == byOid.end())
                    continue;
                NavigatorEntry& enclosing = entries[found->second];
                e.parentName = enclosing.name;
                e.parentType = enclosing.typeName;
                // The first ST code child in listing order wins: if block A holds codes B and C, B
                // sets A's openOid, and C then finds it changed and leaves it. The child may come
                // before or after its block, since all rows exist by now.
                if (e.objectClass == snap::kClassSTCode && IsSTBlock(enclosing) && enclosing.openOid == enclosing.oid)
                    enclosing.openOid = e.oid;
            }
        });
    // A failed transaction may leave rows half filled, so none are returned.
    if (!ok)
        return std::nullopt;
    return entries;
}

}  // namespace vedra
