/*
 * Checks one text and packages the findings. Run is the shared path: the parser fills the facts
 * and the tree, the symbol table is rebuilt from the facts, the name, network and type checks
 * report into the same Reporter, and the diagnostics reach the model with the options' severities
 * applied. BuildModel, Check and Analyse start from a fresh Model and Facts, while RebuildModel,
 * used by RepeatedCheck, works in those of an earlier run. Analyse also turns the recorded uses
 * into the cross-reference.
 */
#include "platform/seqcheck/Check.h"

#include <algorithm>
#include <unordered_map>

#include "platform/seqcheck/Checks.h"
#include "platform/seqcheck/Facts.h"
#include "platform/seqcheck/Model.h"
#include "platform/seqcheck/Parser.h"
#include "platform/seqcheck/Reporter.h"
#include "platform/seqcheck/Text.h"
#include "platform/seqcheck/TypeChecker.h"

namespace seqcheck {
namespace {

void AddLine(std::vector<int>& lines, int line)
{
    if (lines.empty() || lines.back() != line)
        lines.push_back(line);
}

std::vector<CrossReferenceEntry> CrossReference(const Facts& facts)
{
    std::unordered_map<std::string_view, std::size_t, NameHash, NameEqual> index;
    std::vector<CrossReferenceEntry> entries;
    for (const Use& use : facts.uses) {
        // entries.size() is the index the new entry is about to get. A name already in the index
        // keeps its old position, and so the spelling of its first use.
        const auto [it, inserted] = index.emplace(use.name.text, entries.size());
        if (inserted)
            entries.push_back({std::string(use.name.text), {}, {}});
        CrossReferenceEntry& entry = entries[it->second];
        AddLine(use.write ? entry.writtenLines : entry.readLines, use.name.line);
    }
    for (CrossReferenceEntry& entry : entries) {
        for (std::vector<int>* lines : {&entry.readLines, &entry.writtenLines}) {
            std::sort(lines->begin(), lines->end());
            lines->erase(std::unique(lines->begin(), lines->end()), lines->end());
        }
    }
    // Comparing in upper case puts "b" between "A" and "C"; by plain byte values it would come
    // after both.
    std::sort(entries.begin(), entries.end(), [](const CrossReferenceEntry& a, const CrossReferenceEntry& b) {
        return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                            [](char x, char y) { return UpperAscii(x) < UpperAscii(y); });
    });
    return entries;
}

// Warnings turned off or raised to errors.
void ApplySeverities(const CheckOptions& options, std::vector<Diagnostic>& diagnostics)
{
    if (!options.warningsAsErrors && options.disabled.empty())
        return;
    // Disabled warnings go before the rest are raised, because a raised one would no longer pass
    // the Warning test. An error stays even when its code is listed.
    std::erase_if(diagnostics, [&](const Diagnostic& d) {
        return d.severity == Severity::Warning
               && std::find(options.disabled.begin(), options.disabled.end(), d.code) != options.disabled.end();
    });
    if (options.warningsAsErrors)
        for (Diagnostic& d : diagnostics)
            d.severity = Severity::Error;
}

// Parses `text` into `model` and makes the checks; the facts stay for the
// cross-reference.
void Run(std::string_view text, Mode mode, const CheckOptions& options, Model& model, Facts& facts)
{
    Reporter reporter;
    reporter.SetFirstLines(options.firstLines);
    Parser(text, reporter, facts, model.tree).Parse(mode);
    // The scopes and declarations are moved out of the facts, so the checks below get them through
    // model.symbols. This happens even after a stopped parse.
    model.symbols.Rebuild(std::move(facts.scopes), std::move(facts.declarations));
    if (!reporter.Stopped()) {
        CheckNames(facts, model.symbols, options, reporter);
        CheckNetworks(facts, model.symbols, reporter);
        TypeChecker(text, mode, options, model, facts, reporter).Run();
    }
    model.diagnostics = reporter.Take();
    ApplySeverities(options, model.diagnostics);
}

}  // namespace

Model BuildModel(std::string_view text, Mode mode, const CheckOptions& options)
{
    Model model;
    Facts facts;
    Run(text, mode, options, model, facts);
    return model;
}

void RebuildModel(std::string_view text, Mode mode, const CheckOptions& options, Model& model)
{
    model.types = TypeTable();
    model.diagnostics.clear();
    model.symbolTypes.clear();  // a parse that stops leaves them unwritten
    model.nodeTypes.clear();
    Facts& facts = model.scratch;
    // Undoes the move made in Run: the symbol table hands the scopes and declarations back before
    // the facts are cleared for the next text.
    model.symbols.Release(facts.scopes, facts.declarations);
    facts.Clear();
    Run(text, mode, options, model, facts);
}

RepeatedCheck::RepeatedCheck() : m_model(std::make_unique<Model>()) {}

// Defined here because the header only declares Model, and unique_ptr needs the complete type to
// delete it.
RepeatedCheck::~RepeatedCheck() = default;

std::vector<Diagnostic> RepeatedCheck::Check(std::string_view text, Mode mode, const CheckOptions& options)
{
    RebuildModel(text, mode, options, *m_model);
    // Returns a copy, since the model stays with this object for the next check.
    return m_model->diagnostics;
}

CheckResult Analyse(std::string_view text, Mode mode, const CheckOptions& options)
{
    Model model;
    Facts facts;
    Run(text, mode, options, model, facts);
    return {std::move(model.diagnostics), CrossReference(facts)};
}

CheckResult Analyse(std::string_view text, Mode mode) { return Analyse(text, mode, CheckOptions{}); }

std::vector<Diagnostic> Check(std::string_view text, Mode mode, const CheckOptions& options)
{
    Model model;
    Facts facts;
    Run(text, mode, options, model, facts);
    return std::move(model.diagnostics);
}

std::vector<Diagnostic> Check(std::string_view text, Mode mode) { return Check(text, mode, CheckOptions{}); }

bool HasError(const std::vector<Diagnostic>& diagnostics)
{
    // An empty list gives false. Warnings raised by warningsAsErrors count as errors here, as
    // their severity has already been changed.
    return std::any_of(diagnostics.begin(), diagnostics.end(),
                       [](const Diagnostic& d) { return d.severity == Severity::Error; });
}

}  // namespace seqcheck
