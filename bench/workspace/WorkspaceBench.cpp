// Find in Configuration and Where Used over a large configuration database
// file: 10,000 ST code objects of 500 lines each (5,000,000 lines) holding
// 20,000 links (in each object a short one to one template and a long one to
// another, so that each template is linked 10,000 times).
// Each run opens a new connection, so that SQLite's page cache is cold.
#include "bench/common/LinkedCode.h"
#include "platform/objsvc/Connections.h"
#include "platform/objsvc/ObjectServices.h"
#include "platform/objsvc/Transaction.h"
#include "quill/workspace/ConfigurationFind.h"
#include "quill/workspace/WhereUsed.h"
#include "tests/support/StoredLink.h"

#include <benchmark/benchmark.h>

namespace {

namespace snap = objsvc::snapshot;
using testsupport::QuestionMarker;
using testsupport::StoredLink;

constexpr int kObjects = 10000;
constexpr int kLinesPerObject = 500;

struct Configuration {
    bench::TempStore db{"quill-workspace-bench"};
    std::string templateOid;
};

COidHandle<CpoPObject> Make(const char* objectClass, const char* type, const std::string& name)
{
    return objsvc::CreateObject(objectClass, type, name, kFlagInstance, COidHandleBase());
}

COidHandle<CpoSTTemplate> MakeTemplate(const std::string& name, COidHandle<CpoPObject>& tag)
{
    COidHandle<CpoSTTemplate> templ(Make(snap::kClassSTTemplate, "ST_TMPL", name));
    tag = Make(snap::kClassQuestion, "ST Substitution Question", "TAG");
    templ->GetConnectionParam(kCnxSubstitutions).Connect(tag->GetConnectionParam(kCnxCode));
    templ->SetCode("PID(TAG := " + QuestionMarker(tag) + ");\r\nPID.RUN := TRUE;\r\n");
    templ->SetTemplateValid();
    return templ;
}

// Made once: two templates and the objects that link to them.
Configuration& Large()
{
    static Configuration* made = [] {
        auto* config = new Configuration;
        objsvc::RunTransaction("MakeWorkspace", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("Bench"),
                               [&](CTransToken&) {
            COidHandle<CpoPObject> tags[2];
            const COidHandle<CpoSTTemplate> templates[2] = {MakeTemplate("PID_TMPL", tags[0]),
                                                            MakeTemplate("RAMP_TMPL", tags[1])};
            config->templateOid = templates[0].Stringify();
            const std::string line = "    IF Tank_Level_123 > 50.0 THEN Valve_17 := TRUE; END_IF;\r\n";
            std::string body;
            for (int i = 0; i < kLinesPerObject - 2; ++i)
                body += line;
            for (int n = 0; n < kObjects; ++n) {
                COidHandle<CpoPObject> code = Make(snap::kClassSTCode, "ST_CODE", "CODE" + std::to_string(n));
                std::string stored;
                for (int k = 0; k < 2; ++k) {
                    COidHandle<CpoSTReference> link = objsvc::CreateReference(
                        templates[k], code, "LINK" + std::to_string(k),
                        {{tags[k].Stringify(), "FIC" + std::to_string(n), ""}});
                    stored += StoredLink(link.GetOid(), k == 0) + "\r\n";
                }
                code->SetCode(stored + body);
            }
        });
        return config;
    }();
    return *made;
}

// A new connection to the file, current while it lives.
struct ColdConnection {
    std::unique_ptr<objsvc::Store> store;
    objsvc::Store* before;
    ColdConnection() : store(objsvc::Store::Open(Large().db.store->Path(), objsvc::OpenMode::Existing))
    {
        before = store->MakeCurrent();
    }
    ~ColdConnection() { objsvc::Store::SetCurrent(before); }
};

void BM_FindAbsentPattern(benchmark::State& state)
{
    Large();
    std::size_t hits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            ColdConnection cold;
            state.ResumeTiming();
            quill::workspace::ConfigurationFind find;
            find.Start({"Absent_Name_42", false, false, false}, {}, nullptr);
            quill::workspace::ObjectHits found;
            while (find.Next(found))
                hits += found.hits.size();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    if (hits != 0)
        state.SkipWithError("the absent pattern was found");
}
BENCHMARK(BM_FindAbsentPattern)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WhereUsedOfATemplateLinked10000Times(benchmark::State& state)
{
    const std::string templ = Large().templateOid;
    std::size_t usages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            ColdConnection cold;
            state.ResumeTiming();
            usages = quill::workspace::WhereUsed(templ).size();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    if (usages != kObjects)
        state.SkipWithError("not every link was found");
}
BENCHMARK(BM_WhereUsedOfATemplateLinked10000Times)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
