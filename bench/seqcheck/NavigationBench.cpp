// What the editor asks of the model of a SEQ block of 1,000 and 50,000
// lines: the model itself (built once per text change), then completion,
// hover, definition, references and the outline at a place near the end,
// and the same from the model cache on a text that has not changed, with
// signature help and a rename's plan.
#include <string>

#include <benchmark/benchmark.h>

#include "bench/seqcheck/SeqText.h"
#include "platform/seqcheck/ModelCache.h"
#include "platform/seqcheck/Navigation.h"
#include "platform/seqcheck/NavigationRename.h"
#include "platform/seqcheck/NavigationSignature.h"

namespace {

// The text, the model built from it and an offset into it belong together: the queries take all
// three, so replacing one means renewing the others.
struct Block {
    std::string text;
    seqcheck::Model model;
    std::size_t place = 0;  // a use of "count" in the last action
};

// Keeps one block, remade only when the size changes, so the library's repeated calls of a
// benchmark function don't rebuild it. The reference is to that shared block: a call with another
// size overwrites what an earlier caller holds.
const Block& BlockOf(std::int64_t lines)
{
    static Block block;
    static std::int64_t made = 0;
    if (made != lines) {
        block.text = benchtext::SeqText(lines);
        block.model = seqcheck::BuildModel(block.text, seqcheck::Mode::SeqBlock);
        // The offset falls inside the name, between "co" and "unt". The text needs more than 11
        // lines, since the generator's opening lines hold no such match; 1,000 gives 77 generated
        // steps, the last of which is found here.
        block.place = block.text.rfind("count + 1") + 2;
        made = lines;
    }
    return block;
}

// The text is made before the timed loop. Each iteration builds a model from nothing and also
// destroys it, so freeing its memory is part of the time.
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

// The lookup of the symbol stays inside the loop because a hover starts from a position, not from
// a known symbol.
void HoverAndDefinition(benchmark::State& state)
{
    const Block& b = BlockOf(state.range(0));
    for (auto _ : state) {
        const int symbol = seqcheck::SymbolAt(b.model, b.text, b.place);
        benchmark::DoNotOptimize(seqcheck::Describe(b.model, b.text, symbol));
    }
}
BENCHMARK(HoverAndDefinition)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// Here the symbol is looked up once, outside the loop, leaving only the search timed. Each
// generated step uses "count" three times, so 1,000 lines (77 steps) hold 231 uses besides the
// declaration.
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


// A request on a text that has not changed since the last one, as the editor
// and the language server ask it: the cache's comparison, then the query.
struct Cached {
    std::string text;
    seqcheck::ModelCache cache;
    std::size_t place = 0;
};

// Works like BlockOf, with one shared entry per size in turn, but returns it mutable because the
// benchmarks call ModelOf on its cache again.
Cached& CachedOf(std::int64_t lines)
{
    static Cached cached;
    static std::int64_t made = 0;
    if (made != lines) {
        cached.text = benchtext::SeqText(lines);
        cached.place = cached.text.rfind("count + 1") + 2;
        // Fills the cache outside the timed loop, so that even the first iteration asks about a
        // text already seen.
        cached.cache.ModelOf(cached.text, seqcheck::Mode::SeqBlock);
        made = lines;
    }
    return cached;
}

// Set against Complete, the extra time is the cache's. ModelOf comes first in each iteration, then
// the query reads the cache's own text, which equals c.text, so the offset holds in both.
void CachedComplete(benchmark::State& state)
{
    Cached& c = CachedOf(state.range(0));
    for (auto _ : state) {
        const seqcheck::Model& model = c.cache.ModelOf(c.text, seqcheck::Mode::SeqBlock);
        benchmark::DoNotOptimize(seqcheck::Complete(model, c.cache.Text(), c.place));
    }
}
BENCHMARK(CachedComplete)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void CachedHover(benchmark::State& state)
{
    Cached& c = CachedOf(state.range(0));
    for (auto _ : state) {
        const seqcheck::Model& model = c.cache.ModelOf(c.text, seqcheck::Mode::SeqBlock);
        benchmark::DoNotOptimize(seqcheck::Describe(model, c.cache.Text(), seqcheck::SymbolAt(model, c.cache.Text(), c.place)));
    }
}
BENCHMARK(CachedHover)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// The symbol serves directly as an index into the model's table, so the place must lie on a
// declared name, as "count" is.
void CachedDefinition(benchmark::State& state)
{
    Cached& c = CachedOf(state.range(0));
    for (auto _ : state) {
        const seqcheck::Model& model = c.cache.ModelOf(c.text, seqcheck::Mode::SeqBlock);
        const int symbol = seqcheck::SymbolAt(model, c.cache.Text(), c.place);
        benchmark::DoNotOptimize(model.symbols.Symbols()[static_cast<std::size_t>(symbol)].name);
    }
}
BENCHMARK(CachedDefinition)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void CachedOutline(benchmark::State& state)
{
    Cached& c = CachedOf(state.range(0));
    for (auto _ : state) {
        const seqcheck::Model& model = c.cache.ModelOf(c.text, seqcheck::Mode::SeqBlock);
        benchmark::DoNotOptimize(seqcheck::Outline(model, c.cache.Text()));
    }
}
BENCHMARK(CachedOutline)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

void SignatureHelp(benchmark::State& state)
{
    Cached& c = CachedOf(state.range(0));
    // Six characters on from the start of "alarm(L" is the L, just after the opening parenthesis,
    // so the position is inside the last step's argument list.
    const std::size_t place = c.text.rfind("alarm(L") + 6;
    for (auto _ : state) {
        const seqcheck::Model& model = c.cache.ModelOf(c.text, seqcheck::Mode::SeqBlock);
        benchmark::DoNotOptimize(seqcheck::SignatureAt(model, c.cache.Text(), place));
    }
}
BENCHMARK(SignatureHelp)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// The new name occurs in the generated text only within a comment, so it meets no declared name.
// The plan is discarded and c.text stays as it was, which keeps every iteration on the
// unchanged-text path.
void PlanRename(benchmark::State& state)
{
    Cached& c = CachedOf(state.range(0));
    for (auto _ : state) {
        const seqcheck::Model& model = c.cache.ModelOf(c.text, seqcheck::Mode::SeqBlock);
        benchmark::DoNotOptimize(seqcheck::PlanRename(model, c.cache.Text(), c.place, "passes"));
    }
}
BENCHMARK(PlanRename)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
