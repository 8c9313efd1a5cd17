// Writing and reading the configuration archive of a large configuration:
// both should grow linearly with the number of objects.
#include <benchmark/benchmark.h>

#include "host/cli/archive/Archive.h"

namespace {

namespace snap = objsvc::snapshot;

// Pads the number to sixteen digits and cuts them 1-3-4-8, so 1001 becomes "0-000-0000-00001001".
// `n` must be non-negative and at most sixteen digits long, since the pad count is unsigned and
// would wrap below zero.
std::string Oid(std::int64_t n)
{
    std::string digits = std::to_string(n);
    digits.insert(0, 16 - digits.size(), '0');
    return digits.substr(0, 1) + "-" + digits.substr(1, 3) + "-" + digits.substr(4, 4) + "-" + digits.substr(8);
}

// `count` code objects of 20 lines each, every one with a link and a connection.
snap::Snapshot Configuration(std::int64_t count)
{
    snap::Snapshot s;
    for (std::int64_t i = 1; i <= count; ++i) {
        snap::Object o;
        o.oid = Oid(i);
        o.objectClass = snap::kClassSTCode;
        o.typeName = "ST_CODE";
        o.name = "BLOCK" + std::to_string(i);
        o.flags = 2;
        o.hasCode = true;
        for (int line = 0; line < 20; ++line)
            o.code += "    OUT := OUT + \xA4RATE\xA4 * " + std::to_string(line) + ";\r\n";
        // The link record names the object's own id, so it needs no second object.
        o.code += "\xF0" + Oid(i) + ";SHORT;\xBA\r\n";
        o.parameters = {{"DESCRIPTION", "block \xE4 " + std::to_string(i)}};
        s.objects.push_back(std::move(o));
        // Connection ids start after the last object id: with a count of 1000 the objects take 1
        // to 1000 and the connections 1001 to 2000, so no id occurs twice.
        s.connections.push_back({Oid(count + i), Oid(i), "CNX_STReferences", Oid(i), "CNX_STCode", "", ""});
    }
    return s;
}

void BM_WriteArchive(benchmark::State& state)
{
    const snap::Snapshot configuration = Configuration(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(archive::WriteArchive(configuration));
    // Counts objects rather than archives, so linear growth shows as the same items per second at
    // 1000 and 10000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteArchive)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ReadArchive(benchmark::State& state)
{
    // Written once before the loop, so that only the reading is timed.
    const std::string document = archive::WriteArchive(Configuration(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(archive::ReadArchive(document));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadArchive)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
