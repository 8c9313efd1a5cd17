// Speed of the whole-text link conversions on a SEQ-sized code text: 50,000
// lines holding 1,000 links (every other one stored long) to a template with
// a nested template, over a configuration database file. Run with
// --benchmark_repetitions=5 --benchmark_report_aggregates_only=true for the
// medians.
#include "platform/objsvc/Connections.h"
#include "platform/objsvc/ErrorMgr.h"
#include "platform/objsvc/Objects.h"
#include "platform/objsvc/Store.h"
#include "platform/objsvc/Transaction.h"
#include "quill/links/LinkConversion.h"
#include "quill/links/LinkReader.h"
#include "quill/links/LinkText.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace snap = objsvc::snapshot;

constexpr int kLines = 50000;
constexpr int kLinks = 1000;

COidHandle<CpoPObject> Make(const char* objectClass, const char* type, const std::string& name)
{
    return objsvc::CreateObject(objectClass, type, name, kFlagInstance, COidHandleBase());
}

COidHandle<CpoPObject> Question(const COidHandleBase& templ, const char* name, const char* type)
{
    COidHandle<CpoPObject> question = Make(snap::kClassQuestion, type, name);
    COidHandle<CpoPObject>(templ)->GetConnectionParam(kCnxSubstitutions).Connect(question->GetConnectionParam(kCnxCode));
    return question;
}

std::string Marker(const COidHandleBase& question)
{
    return "\xA4" + question.Stringify() + "\xA4";
}

// The database file and the stored text, made once.
struct Fixture {
    std::filesystem::path dir;
    std::unique_ptr<objsvc::Store> store;
    std::string stored;

    Fixture()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quill-links-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        store = objsvc::Store::Open((dir / "config.db").string(), objsvc::OpenMode::Create);
        store->MakeCurrent();
        objsvc::RunTransaction("MakeFixture", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("LinkBench"),
                               [&](CTransToken&) { Build(); });
    }
    ~Fixture()
    {
        store.reset();
        std::filesystem::remove_all(dir);
    }

    void Build()
    {
        COidHandle<CpoPObject> code = Make(snap::kClassSTCode, "STCode", "SEQ1_CODE");
        COidHandle<CpoSTTemplate> inner(Make(snap::kClassSTTemplate, "ST_TMPL", "RAMP_TMPL"));
        COidHandle<CpoPObject> rate = Question(inner, "RATE", "ST Substitution Question");
        inner->SetCode("RAMP.RATE := " + Marker(rate) + ";\r\nRAMP.RUN := TRUE;");
        inner->SetTemplateValid();
        COidHandle<CpoSTTemplate> outer(Make(snap::kClassSTTemplate, "ST_TMPL", "PID_TMPL"));
        COidHandle<CpoPObject> tag = Question(outer, "TAG", "ST Substitution Question");
        COidHandle<CpoPObject> mode = Question(outer, "MODE", "ST Control Question");
        Question(outer, "GAIN", "ST Substitution Question");
        COidHandle<CpoSTReference> nested = objsvc::CreateReference(inner, outer, "RAMP", {});
        outer->SetCode("PID(TAG := " + Marker(tag) + ", MODE := " + Marker(mode) + ");\r\n" +
                       objsvc::StoredLink(nested.GetOid(), true) + "\r\n");
        outer->SetTemplateValid();

        const std::string line = "    IF Tank_Level_123 > 50.0 THEN Valve_17 := TRUE; END_IF;\r\n";
        for (int i = 0; i < kLines; ++i) {
            if (i % (kLines / kLinks) != 0) {
                stored += line;
                continue;
            }
            int n = i / (kLines / kLinks);
            COidHandle<CpoSTReference> link = objsvc::CreateReference(
                outer, code, "LINK" + std::to_string(n),
                {{tag.Stringify(), "FIC" + std::to_string(n), ""},
                 {mode.Stringify(), "AUTO", ""},
                 {rate.Stringify(), "5.0", nested.Stringify()}});
            stored += objsvc::StoredLink(link.GetOid(), n % 2 == 0) + "\r\n";
        }
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void BM_ShowStoredLinks(benchmark::State& state)
{
    Fixture& f = Shared();
    quill::links::StoreLinkRenderer renderer;
    for (auto _ : state) {
        quill::links::ReferenceTable table;
        benchmark::DoNotOptimize(
            quill::links::LinksToDisplayedForm(f.stored, table, renderer, quill::links::LinkRendering::Blocks));
    }
}
BENCHMARK(BM_ShowStoredLinks)->Unit(benchmark::kMillisecond);

// The same inside one enclosing transaction, so that each link's own
// transactions nest in it instead of each starting a database transaction.
void BM_ShowStoredLinksInOneTransaction(benchmark::State& state)
{
    Fixture& f = Shared();
    quill::links::StoreLinkRenderer renderer;
    for (auto _ : state) {
        quill::links::ReferenceTable table;
        objsvc::RunTransaction("ConvertLinks", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("LinkBench"),
                               [&](CTransToken&) {
                                   benchmark::DoNotOptimize(quill::links::LinksToDisplayedForm(
                                       f.stored, table, renderer, quill::links::LinkRendering::Blocks));
                               });
    }
}
BENCHMARK(BM_ShowStoredLinksInOneTransaction)->Unit(benchmark::kMillisecond);

void BM_StoreShownLinks(benchmark::State& state)
{
    Fixture& f = Shared();
    quill::links::StoreLinkRenderer renderer;
    quill::links::ReferenceTable table;
    std::string shown =
        quill::links::LinksToDisplayedForm(f.stored, table, renderer, quill::links::LinkRendering::Blocks).text;
    for (auto _ : state)
        benchmark::DoNotOptimize(quill::links::LinksToStoredForm(shown, table));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * shown.size()));
}
BENCHMARK(BM_StoreShownLinks)->Unit(benchmark::kMillisecond);

void BM_MarkLinkLines(benchmark::State& state)
{
    Fixture& f = Shared();
    quill::links::StoreLinkRenderer renderer;
    quill::links::ReferenceTable table;
    std::string shown =
        quill::links::LinksToDisplayedForm(f.stored, table, renderer, quill::links::LinkRendering::Blocks).text;
    for (auto _ : state)
        benchmark::DoNotOptimize(quill::links::MarkLinkLines(shown));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * shown.size()));
}
BENCHMARK(BM_MarkLinkLines)->Unit(benchmark::kMillisecond);

void BM_NormaliseStoredLinks(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(quill::links::NormaliseStoredLinkText(f.stored));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.stored.size()));
}
BENCHMARK(BM_NormaliseStoredLinks)->Unit(benchmark::kMillisecond);

} // namespace
