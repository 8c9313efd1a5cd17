// The two storage backends side by side in one run: point reads of object
// names and a whole open and save of the 50,000-line SEQ block with 1,000
// links, first on a database file (argument 0), then on a fresh schema of the
// server that QUILL_TEST_DATABASE names (argument 1; skipped without it), and
// on that server behind a proxy that adds 0.5 ms each way, as a network
// between the editor and the server would (argument 2). The listing that the
// navigator reads at vedra's start is measured on a configuration of its own
// with 50,000 objects.
#include "bench/common/LinkedCode.h"
#include "bench/document/DelayProxy.h"
#include "host/ui/EditorHost.h"
#include "platform/objsvc/ObjectServices.h"
#include "platform/objsvc/snapshot/SnapshotIO.h"
#include "quill/document/QuillDoc.h"
#include "tests/support/TestDatabase.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

namespace snap = objsvc::snapshot;

// One link every 50 lines, as MakeLinkedCode divides the two.
constexpr int kLines = 50000;
constexpr int kLinks = 1000;
constexpr int kCodeObjects = 1000;

constexpr int kProxyDelayUs = 500;

enum Backend { kFile, kServer, kServerBehindProxy };

struct Fixture {
    testsupport::TempFolder dir{"quill-backends-bench"};
    std::unique_ptr<bench::DelayProxy> proxy;
    std::unique_ptr<objsvc::Store> store;
    std::vector<COidHandle<CpoPObject>> objects;
    std::string blockPath;
    hostui::EditorHost host;

    explicit Fixture(int backend)
    {
        std::string location = backend == kFile ? dir.File("config.db") : testsupport::FreshDatabase(dir);
        if (backend == kServerBehindProxy) {
            proxy = std::make_unique<bench::DelayProxy>(location, kProxyDelayUs);
            location = proxy->Location();
        }
        store = objsvc::Store::Open(location, objsvc::OpenMode::Create);
        store->MakeCurrent();
        objsvc::RunTransaction("MakeFixture", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("BackendsBench"),
                               [&](CTransToken&) { Build(); });
    }
    ~Fixture()
    {
        host.CloseAll();
        store.reset();
    }

    void Build()
    {
        for (int i = 0; i < kCodeObjects; ++i)
            objects.push_back(objsvc::CreateObject(snap::kClassSTCode, "ST_CODE", "BLOCK_" + std::to_string(i),
                                                   kFlagInstance, COidHandleBase()));
        // The reads then do not follow the order of creation. The fixed seed gives both backends
        // the same order.
        std::shuffle(objects.begin(), objects.end(), std::mt19937(42));
        COidHandle<CpoPObject> block =
            objsvc::CreateObject(snap::kClassSEQ, "MON", "SEQ1", kFlagInstance, COidHandleBase());
        COidHandle<CpoSTCode> code = COidHandle<CpoSEQ>(block)->GetNewCodeObject();
        code->SetCode(bench::MakeLinkedCode(code, kLines, kLinks));
        blockPath = "Plant\\Area\\" + block.Stringify();
    }
};

// The fixture of one backend, made once; one at a time, since it is the
// current store. Null when the server is not named.
Fixture* Shared(benchmark::State& state)
{
    static std::unique_ptr<Fixture> fixture;
    static int made = -1;
    const int backend = static_cast<int>(state.range(0));
    if (made != backend) {
        fixture.reset();
        made = backend;
        if (backend == kFile || testsupport::OnServer())
            fixture = std::make_unique<Fixture>(backend);
    }
    if (fixture == nullptr)
        state.SkipWithError("QUILL_TEST_DATABASE names no server");
    return fixture.get();
}

void Label(benchmark::State& state)
{
    static const char* const kLabels[] = {"file", "server", "server +0.5 ms each way"};
    state.SetLabel(kLabels[state.range(0)]);
}

// The requests sent to the server so far (0 on a file).
std::int64_t SentSoFar()
{
    return objsvc::CurrentStore().Db().RoundTrips();
}

void ReportRoundTrips(benchmark::State& state, std::int64_t sent)
{
    state.counters["round_trips"] = benchmark::Counter(static_cast<double>(sent), benchmark::Counter::kAvgIterations);
}

void BM_ReadName(benchmark::State& state)
{
    Fixture* f = Shared(state);
    if (f == nullptr)
        return;
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(f->objects[i++ % f->objects.size()]->GetName());
    Label(state);
}
BENCHMARK(BM_ReadName)->Arg(kFile)->Arg(kServer);

void BM_ReadNameInReadTransaction(benchmark::State& state)
{
    Fixture* f = Shared(state);
    if (f == nullptr)
        return;
    std::size_t i = 0;
    for (auto _ : state) {
        objsvc::RunTransaction("Bench", objsvc::TransMode::Read, std::nullopt, OBJSVC_HERE("Bench"), [&](CTransToken&) {
            benchmark::DoNotOptimize(f->objects[i++ % f->objects.size()]->GetName());
        });
    }
    Label(state);
}
BENCHMARK(BM_ReadNameInReadTransaction)->Arg(kFile)->Arg(kServer);

void BM_OpenSEQBlock(benchmark::State& state)
{
    Fixture* f = Shared(state);
    if (f == nullptr)
        return;
    std::int64_t sent = 0;
    for (auto _ : state) {
        const std::int64_t before = SentSoFar();
        CQuillDoc* doc = f->host.Open(f->blockPath);
        sent += SentSoFar() - before;
        state.PauseTiming();
        if (doc == nullptr) {
            state.SkipWithError("the block does not open");
            break;
        }
        doc->OnCloseDocument();
        state.ResumeTiming();
    }
    ReportRoundTrips(state, sent);
    Label(state);
}
BENCHMARK(BM_OpenSEQBlock)->Arg(kFile)->Arg(kServer)->Arg(kServerBehindProxy)->Unit(benchmark::kMillisecond);

void BM_SaveSEQBlock(benchmark::State& state)
{
    Fixture* f = Shared(state);
    if (f == nullptr)
        return;
    CQuillDoc* doc = f->host.Open(f->blockPath);
    if (doc == nullptr) {
        state.SkipWithError("the block does not open");
        return;
    }
    std::int64_t sent = 0;
    for (auto _ : state) {
        state.PauseTiming();
        doc->GetModel()->InsertText(SECEditLineCol(0, 0), " ");
        doc->SetModifiedFlag(TRUE);
        state.ResumeTiming();
        const std::int64_t before = SentSoFar();
        if (doc->OnFileSave() != S_OK) {
            state.SkipWithError("the save failed");
            break;
        }
        sent += SentSoFar() - before;
    }
    ReportRoundTrips(state, sent);
    doc->OnCloseDocument();
    Label(state);
}
BENCHMARK(BM_SaveSEQBlock)->Arg(kFile)->Arg(kServer)->Arg(kServerBehindProxy)->Unit(benchmark::kMillisecond);

// A configuration of 50,000 objects as a plant's: SEQ blocks with their code
// objects, ST code, text objects and a few hundred templates, written at once.
constexpr int kListedObjects = 50000;

struct ListingFixture {
    testsupport::TempFolder dir{"quill-listing-bench"};
    std::unique_ptr<objsvc::Store> store;
    objsvc::Store* before = nullptr;

    explicit ListingFixture(int backend)
    {
        const std::string location = backend == kFile ? dir.File("config.db") : testsupport::FreshDatabase(dir);
        store = objsvc::Store::Open(location, objsvc::OpenMode::Create);
        before = store->MakeCurrent();
        snap::Snapshot snapshot;
        static const char* const kClasses[] = {snap::kClassSEQ, snap::kClassSTCode, snap::kClassPObject,
                                               snap::kClassTextObject};
        for (int i = 1; i <= kListedObjects; ++i) {
            snap::Object o;
            o.oid = COidStruct(static_cast<objsvc::OidValue>(i)).Stringify();
            o.flags = kFlagInstance;
            if (i % 200 == 0) {
                o.objectClass = snap::kClassSTTemplate;
                o.typeName = "ST_TMPL";
                o.hasCode = true;
                o.code = "TEMPLATE_CODE;\r\n";
            } else if (i % 2 == 0) {
                o.objectClass = snap::kClassSTCode;  // the code object of the SEQ block before it
                o.typeName = "STCode";
                o.parent = COidStruct(static_cast<objsvc::OidValue>(i - 1)).Stringify();
                o.hasCode = true;
                o.code = "STEP S1:\r\nEND_STEP\r\n";
            } else {
                o.objectClass = kClasses[(i / 2) % 4];
                o.typeName = "MON";
            }
            o.name = "OBJECT_" + std::to_string(i);
            snapshot.objects.push_back(std::move(o));
        }
        objsvc::RunTransaction("MakeListing", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("BackendsBench"),
                               [&](CTransToken&) { store->Db().WriteAll(snapshot); });
    }
    ~ListingFixture()
    {
        store.reset();
        objsvc::Store::SetCurrent(before);
    }
};

// What the navigator reads at vedra's start: every object's class, type,
// name and enclosing object, in one statement.
void BM_ListFiftyThousandObjects(benchmark::State& state)
{
    if (state.range(0) != kFile && !testsupport::OnServer()) {
        state.SkipWithError("QUILL_TEST_DATABASE names no server");
        return;
    }
    ListingFixture f(static_cast<int>(state.range(0)));
    std::int64_t sent = 0;
    for (auto _ : state) {
        const std::int64_t before = SentSoFar();
        benchmark::DoNotOptimize(snap::ListObjects(*f.store));
        sent += SentSoFar() - before;
    }
    ReportRoundTrips(state, sent);
    Label(state);
}
BENCHMARK(BM_ListFiftyThousandObjects)->Arg(kFile)->Arg(kServer)->Unit(benchmark::kMillisecond);

}  // namespace
