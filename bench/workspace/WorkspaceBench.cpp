// Find in Configuration and Where Used over a large configuration: 10,000 ST
// code objects of 500 lines each (5,000,000 lines) holding 20,000 links (in
// each object a short one to one template and a long one to another, so that
// each template is linked 10,000 times), on a database file (argument 0) and
// on a fresh schema of the server QUILL_TEST_DATABASE names (argument 1;
// skipped without it). Each run opens a new connection, so that SQLite's
// page cache is cold (the server's own cache stays warm).
#include "bench/common/LinkedCode.h"
#include "platform/objsvc/Connections.h"
#include "platform/objsvc/ObjectServices.h"
#include "platform/objsvc/Transaction.h"
#include "quill/workspace/ConfigurationFind.h"
#include "quill/workspace/WhereUsed.h"
#include "platform/objsvc/LinkUsages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/StoredLink.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace snap = objsvc::snapshot;
using testsupport::QuestionMarker;
using testsupport::StoredLink;

constexpr int kObjects = 10000;
constexpr int kLinesPerObject = 500;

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

// Two templates and the objects that link to them, made once per backend:
// a database file (0) or a fresh schema on the server QUILL_TEST_DATABASE
// names (1). Both stay, each current only while its benchmark runs.
struct Configuration {
    testsupport::TempFolder dir{"quill-workspace-bench"};
    std::string location;
    std::unique_ptr<objsvc::Store> store;
    std::string templateOid;    // linked 10,000 times, measured
    std::string templateOids[2];  // both
    bool linesKept = false;

    explicit Configuration(bool onServer)
        : location(onServer ? testsupport::FreshDatabase(dir) : dir.File("config.db")),
          store(objsvc::Store::Open(location, objsvc::OpenMode::Create))
    {
        objsvc::StoreScope scope(*store);
        objsvc::RunTransaction("MakeWorkspace", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("Bench"),
                               [&](CTransToken&) { Build(); });
    }

    void Build()
    {
        COidHandle<CpoPObject> tags[2];
        const COidHandle<CpoSTTemplate> templates[2] = {MakeTemplate("PID_TMPL", tags[0]),
                                                        MakeTemplate("RAMP_TMPL", tags[1])};
        for (int k = 0; k < 2; ++k)
            templateOids[k] = templates[k].Stringify();
        templateOid = templateOids[0];
        const std::string line = "    IF Tank_Level_123 > 50.0 THEN Valve_17 := TRUE; END_IF;\r\n";
        std::string body;
        for (int i = 0; i < kLinesPerObject - 2; ++i)
            body += line;
        for (int n = 0; n < kObjects; ++n) {
            COidHandle<CpoPObject> code = Make(snap::kClassSTCode, "ST_CODE", "CODE" + std::to_string(n));
            std::string stored;
            for (int k = 0; k < 2; ++k) {
                COidHandle<CpoSTReference> link = objsvc::CreateReference(
                    templates[k], code, "LINK" + std::to_string(k), {{tags[k].Stringify(), "FIC" + std::to_string(n), ""}});
                stored += StoredLink(link.GetOid(), k == 0) + "\r\n";
            }
            code->SetCode(stored + body);
        }
    }

    // Keeps each object's link lines beside its code, as the editor's save
    // does: the lines Where Used finds from the code.
    void KeepLines()
    {
        if (linesKept)
            return;
        linesKept = true;
        objsvc::StoreScope scope(*store);
        std::map<std::string, std::vector<std::pair<std::string, long>>> lines;  // by holder
        for (const std::string& oid : templateOids)
            for (const quill::workspace::Usage& usage : quill::workspace::WhereUsed(oid))
                lines[usage.holder.oid].emplace_back(usage.linkOid, usage.line);  // ST code: the holder itself
        objsvc::RunTransaction("KeepLines", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("Bench"),
                               [&](CTransToken&) {
            for (const auto& [code, kept] : lines) {
                COidHandleBase holder;
                holder.DeStringify(code);
                objsvc::KeepLinkLines(holder, kept);
            }
        });
    }
};

// The configuration of the benchmark's backend; null (the benchmark
// skipped) when the server is not named.
Configuration* Shared(benchmark::State& state)
{
    static std::unique_ptr<Configuration> made[2];
    const int backend = static_cast<int>(state.range(0));
    state.SetLabel(backend == 0 ? "file" : "server");
    if (backend == 1 && !testsupport::OnServer()) {
        state.SkipWithError("QUILL_TEST_DATABASE names no server");
        return nullptr;
    }
    if (made[backend] == nullptr)
        made[backend] = std::make_unique<Configuration>(backend == 1);
    return made[backend].get();
}

// A new connection to the configuration, current while it lives: on a
// file, SQLite's page cache is cold.
struct ColdConnection {
    std::unique_ptr<objsvc::Store> store;
    objsvc::Store* before;
    explicit ColdConnection(const Configuration& config)
        : store(objsvc::Store::Open(config.location, objsvc::OpenMode::Existing))
    {
        before = store->MakeCurrent();
    }
    ~ColdConnection() { objsvc::Store::SetCurrent(before); }
};

void BM_FindAbsentPattern(benchmark::State& state)
{
    Configuration* config = Shared(state);
    if (config == nullptr)
        return;
    std::size_t hits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            ColdConnection cold(*config);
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
BENCHMARK(BM_FindAbsentPattern)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void WhereUsed(benchmark::State& state, Configuration& config)
{
    std::size_t usages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            ColdConnection cold(config);
            state.ResumeTiming();
            usages = quill::workspace::WhereUsed(config.templateOid).size();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    if (usages != kObjects)
        state.SkipWithError("not every link was found");
}

// The links' lines found from their holders' code: code written otherwise
// than by the editor's save (an import, an older program).
void BM_WhereUsedLinesFromTheCode(benchmark::State& state)
{
    if (Configuration* config = Shared(state); config != nullptr && !config->linesKept)
        WhereUsed(state, *config);
    else if (config != nullptr)
        state.SkipWithError("the lines are kept already");
}
BENCHMARK(BM_WhereUsedLinesFromTheCode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The links' lines as the editor's saves keep them beside the code.
void BM_WhereUsedLinesKept(benchmark::State& state)
{
    Configuration* config = Shared(state);
    if (config == nullptr)
        return;
    config->KeepLines();
    WhereUsed(state, *config);
}
BENCHMARK(BM_WhereUsedLinesKept)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
