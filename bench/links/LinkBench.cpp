// Speed of the whole-text link conversions on a SEQ-sized code text: 50,000
// lines holding 1,000 links (every other one stored long) to a template with
// a nested template, over a configuration database file. Run with
// --benchmark_repetitions=5 --benchmark_report_aggregates_only=true for the
// medians.
#include "bench/common/LinkedCode.h"
#include "platform/objsvc/ErrorMgr.h"
#include "platform/objsvc/Objects.h"
#include "platform/objsvc/Store.h"
#include "platform/objsvc/Transaction.h"
#include "quill/links/LinkConversion.h"
#include "quill/links/LinkReader.h"
#include "quill/links/LinkText.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

namespace snap = objsvc::snapshot;

// Times the conversions between the stored and the shown form of a code text with links, and
// beside them the marking of link lines and the normalising of stored text. The benchmarks take
// their input from one fixture, built when the first of them asks for it. Those that work on shown
// text convert the stored text once before their loop, so that only the step under test is timed.
// Call Shared() ahead of the loop in a new benchmark too, or the first iteration may pay for
// building the database.
constexpr int kLines = 50000;
constexpr int kLinks = 1000;

// The database file and the stored text, made once.
struct Fixture {
    bench::TempStore db{"quill-links-bench"};
    std::string stored;

    Fixture()
    {
        // The code object has to exist before the text is made, because MakeLinkedCode takes its
        // handle. The member db is declared ahead of stored and is thus constructed before this
        // body runs.
        objsvc::RunTransaction("MakeFixture", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("LinkBench"),
                               [&](CTransToken&) {
                                   COidHandle<CpoPObject> code = objsvc::CreateObject(
                                       snap::kClassSTCode, "STCode", "SEQ1_CODE", kFlagInstance, COidHandleBase());
                                   stored = bench::MakeLinkedCode(code, kLines, kLinks);
                               });
    }
};

Fixture& Shared()
{
    // A function static is made at the first call, so a run whose filter leaves out these
    // benchmarks builds no fixture.
    static Fixture fixture;
    return fixture;
}

void BM_ShowStoredLinks(benchmark::State& state)
{
    Fixture& f = Shared();
    quill::links::StoreLinkRenderer renderer;
    for (auto _ : state) {
        // A new table for each iteration, so that no pass starts with the entries of the one
        // before; the renderer is kept across iterations.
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
        // The transaction is opened inside the loop, so each iteration also pays for its start and
        // its end, once for the whole text.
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
    // This table goes through the conversion to shown form and is then handed to LinksToStoredForm
    // with the text that came out. The two belong together: do not pair the text with a fresh
    // table.
    quill::links::ReferenceTable table;
    std::string shown =
        quill::links::LinksToDisplayedForm(f.stored, table, renderer, quill::links::LinkRendering::Blocks).text;
    for (auto _ : state)
        benchmark::DoNotOptimize(quill::links::LinksToStoredForm(shown, table));
    // The rate counts bytes of the shown text, the input here, and not of the stored text.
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
    // Here the input is the stored text, so its size sets the rate.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.stored.size()));
}
BENCHMARK(BM_NormaliseStoredLinks)->Unit(benchmark::kMillisecond);

} // namespace
