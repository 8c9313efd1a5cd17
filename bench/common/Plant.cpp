/*
 * Builds the configuration in memory by plain arithmetic on a step number, then imports it into a
 * database file. The area and the templates are added first, because later objects need their ids
 * as parent or link target; a pattern of 50 steps then repeats until the count is reached. An
 * object's id follows from its place in the builder's list, so the order of the Add calls decides
 * the ids.
 */
#include "bench/common/Plant.h"

#include "platform/objsvc/Backend.h"
#include "platform/objsvc/Objects.h"
#include "platform/objsvc/StoreFormat.h"
#include "platform/objsvc/snapshot/SnapshotCheck.h"
#include "platform/objsvc/snapshot/SnapshotIO.h"

namespace bench {
namespace {

namespace snap = objsvc::snapshot;

std::string Lines(int count, const std::string& name)
{
    std::string code;
    for (int line = 0; line < count; ++line) {
        code.append("    ").append(name).append(".OUT := ").append(name).append(".IN");
        code.append(std::to_string(line % 7)).append(" AND NOT ALARM;\r\n");
    }
    return code;
}

class Builder {
public:
    explicit Builder(bool withCode) : m_withCode(withCode) {}

    // The id is taken from the list's size before the object is appended: the first gets
    // kFirstOid, the next one more. A negative `codeLines` makes an object without code; otherwise
    // hasCode is set even when the text is left out, so both variants differ only in the texts.
    std::string Add(const char* objectClass, const std::string& type, const std::string& name,
                    const std::string& parent, int codeLines = -1)
    {
        snap::Object o;
        o.oid = snap::SnapshotText(static_cast<objsvc::OidValue>(objsvc::kFirstOid + static_cast<std::int64_t>(m_objects.size())));
        o.objectClass = objectClass;
        o.typeName = type;
        o.name = name;
        o.flags = kFlagInstance;
        o.parent = parent;
        if (codeLines >= 0) {
            o.hasCode = true;
            if (m_withCode)
                o.code = Lines(codeLines, name);
        }
        m_objects.push_back(std::move(o));
        return m_objects.back().oid;
    }
    // The reference holds only until the next Add, which may move the list's storage.
    snap::Object& Last() { return m_objects.back(); }
    std::size_t Count() const { return m_objects.size(); }
    std::vector<snap::Object> Take() { return std::move(m_objects); }

private:
    bool m_withCode;
    std::vector<snap::Object> m_objects;
};

}  // namespace

snap::Snapshot Plant(int objects, bool withCode)
{
    Builder b(withCode);
    const std::string area = b.Add(snap::kClassPObject, "AREA", "PLANT_AREA", "");
    std::vector<std::string> templates;
    for (int t = 0; t < 20; ++t) {
        templates.push_back(b.Add(snap::kClassSTTemplate, "ST_TMPL", std::string("TMPL").append(std::to_string(t)), "", 30));
        b.Last().templateVersion = 1;
    }
    // The count is tested before a step, and some steps add two objects, so the result can end one
    // above `objects`. A full round of 50 steps adds 56.
    for (int i = 0; b.Count() < static_cast<std::size_t>(objects); ++i) {
        // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal + a string temporary.
        const std::string name = std::string("U").append(std::to_string(i));
        switch (i % 50) {
        case 0: {
            const std::string block = b.Add(snap::kClassSEQ, "MON", name, area);
            // 200 to 2000 lines: step 50 gives 1850 % 1801 = 49, so 249 lines.
            b.Add(snap::kClassSTCode, "ST_CODE", name + "_CODE", block, 200 + (i * 37) % 1801);
            break;
        }
        case 1:
        case 2:
        case 3:
        case 4:
        case 5: {
            const std::string code = b.Add(snap::kClassSTCode, "ST_CODE", name, area, 20 + (i * 13) % 81);
            b.Add(snap::kClassSTReference, "ST_REF", name + "_LINK", code);
            // Step 51 links to TMPL11, since 51 % 20 = 11.
            b.Last().referenceTemplate = templates[static_cast<std::size_t>(i) % templates.size()];
            b.Last().referenceVersion = 1;
            break;
        }
        case 6:
            b.Add(snap::kClassTextObject, "TEXT", name + "_NOTES", area, 50);
            break;
        default:
            b.Add(snap::kClassPObject, i % 2 == 0 ? "PID" : "AI", name, area);
            b.Last().parameters = {{"DESCRIPTION", "loop " + name}, {"RANGE", "0..100"}, {"UNIT", "%"}};
            break;
        }
    }
    snap::Snapshot s;
    s.schemaVersion = objsvc::kSnapshotVersion;
    s.objects = b.Take();
    return s;
}

void MakePlant(const std::string& path, int objects, bool withCode)
{
    snap::ImportSnapshot(path, Plant(objects, withCode));
}

}  // namespace bench
