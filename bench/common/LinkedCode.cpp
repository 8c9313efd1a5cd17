/*
 * Builds the database and the stored text that the link benchmarks run on. A TempStore opens a new
 * store and makes it current, and MakeLinkedCode then creates two templates, their questions and
 * the references between them. The inner template comes first, because the outer one's text embeds
 * a link to it. The finished text is only returned: the caller has to set it on the code object
 * that the references were made for.
 */
#include "bench/common/LinkedCode.h"

#include "platform/objsvc/Connections.h"
#include "platform/objsvc/ObjectServices.h"
#include "tests/support/StoredLink.h"

namespace bench {
namespace {

namespace snap = objsvc::snapshot;
using testsupport::QuestionMarker;
using testsupport::StoredLink;

COidHandle<CpoPObject> Make(const char* objectClass, const char* type, const std::string& name)
{
    return objsvc::CreateObject(objectClass, type, name, kFlagInstance, COidHandleBase());
}

COidHandle<CpoPObject> Question(const COidHandleBase& templ, const char* name, const char* type)
{
    COidHandle<CpoPObject> question = Make(snap::kClassQuestion, type, name);
    // Ties the question to its template, from the template's substitutions to the question's code
    // side.
    COidHandle<CpoPObject>(templ)->GetConnectionParam(kCnxSubstitutions).Connect(question->GetConnectionParam(kCnxCode));
    return question;
}

}  // namespace

TempStore::TempStore(const std::string& prefix) : dir(prefix)
{
    store = objsvc::Store::Open(dir.File("config.db"), objsvc::OpenMode::Create);
    store->MakeCurrent();
}

// The store goes first, while the folder with its file still exists; `dir` is destroyed after this
// body.
TempStore::~TempStore() { store.reset(); }

std::string MakeLinkedCode(const COidHandleBase& code, int lines, int links)
{
    COidHandle<CpoSTTemplate> inner(Make(snap::kClassSTTemplate, "ST_TMPL", "RAMP_TMPL"));
    COidHandle<CpoPObject> rate = Question(inner, "RATE", "ST Substitution Question");
    // The marker is made from the question's handle, so the question must exist before the
    // template's text.
    inner->SetCode("RAMP.RATE := " + QuestionMarker(rate) + ";\r\nRAMP.RUN := TRUE;");
    inner->SetTemplateValid();
    COidHandle<CpoSTTemplate> outer(Make(snap::kClassSTTemplate, "ST_TMPL", "PID_TMPL"));
    COidHandle<CpoPObject> tag = Question(outer, "TAG", "ST Substitution Question");
    COidHandle<CpoPObject> mode = Question(outer, "MODE", "ST Control Question");
    Question(outer, "GAIN", "ST Substitution Question");
    COidHandle<CpoSTReference> nested = objsvc::CreateReference(inner, outer, "RAMP", {});
    outer->SetCode("PID(TAG := " + QuestionMarker(tag) + ", MODE := " + QuestionMarker(mode) + ");\r\n" +
                   StoredLink(nested.GetOid(), true) + "\r\n");
    outer->SetTemplateValid();

    // `links` must lie between 1 and `lines`, or a division by zero follows, and should divide it:
    // 50,000 lines and 1,000 links give a link every 50 lines, but 10 lines and 3 links would give
    // four links.
    const int linesPerLink = lines / links;
    const std::string line = "    IF Tank_Level_123 > 50.0 THEN Valve_17 := TRUE; END_IF;\r\n";
    std::string stored;
    for (int i = 0; i < lines; ++i) {
        if (i % linesPerLink != 0) {
            stored += line;
            continue;
        }
        const int n = i / linesPerLink;
        // RATE belongs to the nested template, so its answer also carries the id of the nested
        // reference; the answers for the outer template leave that field empty.
        COidHandle<CpoSTReference> link = objsvc::CreateReference(
            outer, code, "LINK" + std::to_string(n),
            {{tag.Stringify(), "FIC" + std::to_string(n), ""},
             {mode.Stringify(), "AUTO", ""},
             {rate.Stringify(), "5.0", nested.Stringify()}});
        stored += StoredLink(link.GetOid(), n % 2 == 0) + "\r\n";
    }
    return stored;
}

}  // namespace bench
