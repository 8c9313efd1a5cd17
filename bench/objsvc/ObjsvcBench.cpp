// Point reads and connection listings on a configuration database of
// 100,000 objects: what every editor operation pays per object it touches;
// and creating many references on one code object.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "platform/objsvc/ObjectServices.h"
#include "platform/objsvc/snapshot/SnapshotIO.h"

namespace {

namespace snap = objsvc::snapshot;

// Measures reads of single values, the listing of connections and the creation of references. The
// read and listing benchmarks share one generated database, which Database() builds and makes
// current on its first call; handles are made from object numbers alone, by the same numbering
// that the generator used. The name reads differ only in their transactions: none opened here, one
// for each read, or one around the whole loop. The creation benchmark builds its own small
// database anew for every iteration.
constexpr int kObjects = 100000;
constexpr int kLinksOfListed = 10;
// The identity of object number 0; OidText adds the number to it, so number 5 gets
// 1000000000000006.
constexpr std::uint64_t kFirst = 1000000000000001;

std::string OidText(std::uint64_t n)
{
    return COidStruct(kFirst + n).Stringify();
}

// Every other object is an ST code object with a parameter; each code
// object has one link under "CNX_STReferences", the first has ten.
snap::Snapshot LargeConfiguration()
{
    snap::Snapshot s;
    s.objects.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) {
        // Even numbers are code objects and odd ones references. RandomCodeObjects and the
        // connection loops below rely on this parity.
        const bool code = i % 2 == 0;
        snap::Object o;
        o.oid = OidText(i);
        o.objectClass = code ? snap::kClassSTCode : snap::kClassSTReference;
        o.typeName = code ? "ST_CODE" : "STReference";
        o.name = (code ? "BLOCK_" : "LINK_") + std::to_string(i);
        o.flags = kFlagInstance;
        o.hasCode = code;
        o.code = code ? "x := 1;\r\n" : "";
        // Only code objects get a DESCRIPTION, which is why BM_ReadParameter must draw from even
        // numbers.
        if (code)
            o.parameters = {{"DESCRIPTION", "block " + std::to_string(i)}};
        s.objects.push_back(std::move(o));
    }
    // Connections carry identities from the same series as the objects, so their numbers start
    // after the last object, at 100000.
    std::uint64_t next = kObjects;
    // Pairs each code object with the reference after it: 0 with 1, 2 with 3, up to 99998 with
    // 99999.
    for (int i = 0; i < kObjects; i += 2)
        s.connections.push_back({OidText(next++), OidText(i), kCnxReferences, OidText(i + 1), kCnxCode, "", ""});
    // Nine more links for object 0, which already has number 1: k = 1 to 9 gives the references 3,
    // 5, up to 19. These are also linked from their own code objects, 2 to 18.
    for (int k = 1; k < kLinksOfListed; ++k)
        s.connections.push_back({OidText(next++), OidText(0), kCnxReferences, OidText(2 * k + 1), kCnxCode, "", ""});
    return s;
}

objsvc::Store& Database()
{
    static std::unique_ptr<objsvc::Store> store = [] {
        const std::string dir = (std::filesystem::temp_directory_path() / "objsvc-bench").string();
        // Clears what an earlier run left, so that the import starts from an empty folder.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const std::string path = dir + "/large.db";
        snap::ImportSnapshot(path, LargeConfiguration());
        auto opened = objsvc::Store::Open(path, objsvc::OpenMode::Existing);
        // This happens once, on the first call. Later calls return the store without making it
        // current again.
        opened->MakeCurrent();
        return opened;
    }();
    return *store;
}

// Handles of random code objects, made before timing starts.
std::vector<COidHandle<CpoPObject>> RandomCodeObjects()
{
    // Called for its effect, not its result: the database must be built and current before the
    // handles are used.
    Database();
    // The fixed seed gives every benchmark the same sequence of objects, so their times can be
    // compared.
    std::mt19937 random(42);
    std::vector<COidHandle<CpoPObject>> handles;
    for (int i = 0; i < 1024; ++i) {
        handles.emplace_back();
        // The remainder lies in 0 to 49999 and doubling makes it even, so a code object is always
        // hit: 123456 gives 23456 and then number 46912. An object may be drawn more than once.
        handles.back().DeStringify(OidText(2 * (random() % (kObjects / 2))));
    }
    return handles;
}

void BM_ReadName(benchmark::State& state)
{
    const auto handles = RandomCodeObjects();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(handles[i++ % handles.size()]->GetName());
}
BENCHMARK(BM_ReadName);

void BM_ReadParameter(benchmark::State& state)
{
    const auto handles = RandomCodeObjects();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(handles[i++ % handles.size()]->GetParameter("DESCRIPTION"));
}
BENCHMARK(BM_ReadParameter);

void BM_ReadParameterThroughFacade(benchmark::State& state)
{
    const auto handles = RandomCodeObjects();
    std::size_t i = 0;
    for (auto _ : state) {
        auto pfc = GetPFCManager()->GetPFC(handles[i++ % handles.size()], 0);
        benchmark::DoNotOptimize(pfc->Lookup("NAME", 2, 0xFFFF, 4, 0x800)->GetTextValue());
        // Released in the same iteration that got it, and only after the text has been read.
        pfc->Release();
    }
}
BENCHMARK(BM_ReadParameterThroughFacade);

void BM_ReadNameInReadTransaction(benchmark::State& state)
{
    const auto handles = RandomCodeObjects();
    std::size_t i = 0;
    for (auto _ : state) {
        objsvc::RunTransaction("Bench", objsvc::TransMode::Read, std::nullopt, OBJSVC_HERE("Bench"),
                               [&](CTransToken&) { benchmark::DoNotOptimize(handles[i++ % handles.size()]->GetName()); });
    }
}
BENCHMARK(BM_ReadNameInReadTransaction);

// An operation reads many values in one transaction; this is the cost of each.
void BM_ReadNameWithinOneTransaction(benchmark::State& state)
{
    const auto handles = RandomCodeObjects();
    std::size_t i = 0;
    // The loop runs inside the transaction, so its start and end fall outside the timed part.
    objsvc::RunTransaction("Bench", objsvc::TransMode::Read, std::nullopt, OBJSVC_HERE("Bench"), [&](CTransToken&) {
        for (auto _ : state)
            benchmark::DoNotOptimize(handles[i++ % handles.size()]->GetName());
    });
}
BENCHMARK(BM_ReadNameWithinOneTransaction);

void BM_ListConnections(benchmark::State& state)
{
    Database();
    COidHandle<CpoPObject> listed;
    listed.DeStringify(OidText(0));
    std::vector<COidHandle<CpoPObject>> links;
    for (auto _ : state) {
        listed->GetConnectedObjects(kCnxReferences, links);
        benchmark::DoNotOptimize(links.data());
    }
    // The length after the last call, to be held against the ten links given to object 0.
    state.counters["links"] = static_cast<double>(links.size());
}
BENCHMARK(BM_ListConnections);

// Creates range(0) references on one code object of a fresh database, in one
// write transaction: each new connection is checked against those before it,
// which must cost the same however many there are.
void BM_CreateReferencesOnOneCodeObject(benchmark::State& state)
{
    const std::string dir = (std::filesystem::temp_directory_path() / "objsvc-bench-refs").string();
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Building the empty database and its two objects is kept out of the time. The folder is
        // removed here because the store of the previous iteration is closed by now.
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const auto store = objsvc::Store::Open(dir + "/refs.db", objsvc::OpenMode::Create);
        const objsvc::StoreScope scope(*store);
        const auto code = objsvc::CreateObject(snap::kClassSTCode, "ST_CODE", "CODE", kFlagInstance, {});
        const auto templ = objsvc::CreateObject(snap::kClassSTTemplate, "STTemplate", "T", kFlagInstance, {});
        state.ResumeTiming();
        objsvc::RunTransaction("Bench", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("Bench"), [&](CTransToken&) {
            for (int i = 0; i < count; ++i)
                benchmark::DoNotOptimize(objsvc::CreateReference(templ, code, "LINK_" + std::to_string(i), {}));
        });
    }
    std::filesystem::remove_all(dir);
    // Multiplies the count by the iterations, divides by the time and inverts, giving seconds per
    // reference: 1,000 references in each of 5 iterations taking 2 s together give 0.0004. A
    // figure that stays level from 10 to 10,000 shows that the cost does not grow with the
    // references already there.
    state.counters["per_reference"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CreateReferencesOnOneCodeObject)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMillisecond);

}  // namespace
