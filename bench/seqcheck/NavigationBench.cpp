// What the editor asks of the model of a SEQ block of 1,000 and 50,000
// lines: the model itself (built once per text change), then completion,
// hover, definition, references and the outline at a place near the end.
#include <string>

#include <benchmark/benchmark.h>

#include "bench/seqcheck/SeqText.h"
#include "platform/seqcheck/Navigation.h"

namespace {

struct Block {
    std::string text;
    seqcheck::Model model;
    std::size_t place = 0;  // a use of "count" in the last action
};

const Block& BlockOf(std::int64_t lines)
{
    static Block block;
    static std::int64_t made = 0;
    if (made != lines) {
        block.text = benchtext::SeqText(lines);
        block.model = seqcheck::BuildModel(block.text, seqcheck::Mode::SeqBlock);
        block.place = block.text.rfind("count + 1") + 2;
        made = lines;
    }
    return block;
}

void BuildModel(benchmark::State& state)
{
    const std::string text = benchtext::SeqText(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(seqcheck::BuildModel(text, seqcheck::Mode::SeqBlock));
}
BENCHMARK(BuildModel)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

void Complete(benchmark::State& state)
{
    const Block& b = BlockOf(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(seqcheck::Complete(b.model, b.text, b.place));
}
BENCHMARK(Complete)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void HoverAndDefinition(benchmark::State& state)
{
    const Block& b = BlockOf(state.range(0));
    for (auto _ : state) {
        const int symbol = seqcheck::SymbolAt(b.model, b.text, b.place);
        benchmark::DoNotOptimize(seqcheck::Describe(b.model, b.text, symbol));
    }
}
BENCHMARK(HoverAndDefinition)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void References(benchmark::State& state)
{
    const Block& b = BlockOf(state.range(0));
    const int symbol = seqcheck::SymbolAt(b.model, b.text, b.place);
    for (auto _ : state)
        benchmark::DoNotOptimize(seqcheck::References(b.model, b.text, symbol));
}
BENCHMARK(References)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

void Outline(benchmark::State& state)
{
    const Block& b = BlockOf(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(seqcheck::Outline(b.model, b.text));
}
BENCHMARK(Outline)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
