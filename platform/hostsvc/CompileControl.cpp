/*
 * Runs the sequence checker over a block's expanded code inside one write transaction and records
 * the outcome twice: as parameters on the block and as the returned status. StartCompile opens the
 * transaction, Compile checks and reports, and StoreCleanResults runs only for a real compile
 * without errors.
 */
#include "platform/hostsvc/CompileControl.h"

#include "platform/hostsvc/CompileStatus.h"
#include "platform/hostsvc/CompiledSource.h"
#include "platform/objsvc/Transaction.h"
#include "platform/seqcheck/Check.h"

namespace {

// What a clean compile keeps, in place of the last clean results.
void StoreCleanResults(CpoSEQ& block, const std::string& expanded, const seqcheck::CheckResult& result,
                       const hostsvc::CompiledSource& source)
{
    // The stored code is the block's own only when the editor expanded that
    // very code; otherwise the expanded text is all there is to keep.
    block.SetFileParm(source.expanded == expanded ? source.stored : expanded, "LastCompiledSource");
    // Both texts derive from the expanded code that was checked, even when the stored form is what
    // is kept as the source.
    block.SetFileParm(hostsvc::LineNumbersText(expanded), "LineNumbers");
    block.SetFileParm(hostsvc::CrossReferenceText(result.crossReference), "CrossReference");
    block.SetParameter("SourceCodeCompiled", "1");
}

STCompilerStatusTag Compile(CpoSEQ& block, const COidHandle<CpoSEQ>& handle)
{
    std::string expanded;
    block.GetFileParm(expanded, "ExpandedST");
    // A missing option, or one other than kCompilationOption, means a check that stores no compile
    // results.
    const bool compile = block.GetParameter("Compile_Option").value_or("") == hostsvc::kCompilationOption;
    const afx::CompileWarnings warnings = afx::AfxGetHostUi().CompileWarningSettings();
    seqcheck::CheckOptions options;
    options.warningsAsErrors = warnings.asErrors;
    options.disabled = warnings.off;
    const seqcheck::CheckResult result = seqcheck::Analyse(expanded, seqcheck::Mode::SeqBlock, options);
    const hostsvc::CompiledSource source = hostsvc::ReadCompiledSource(handle);

    hostsvc::StatusInput input;
    input.text = expanded;
    input.blockOid = handle.Stringify();
    input.blockName = block.GetName();
    input.compile = compile;
    input.diagnostics = &result.diagnostics;
    // The links were found while expanding source.expanded, so they are passed on only when that
    // is the very text checked.
    if (source.expanded == expanded)
        input.links = &source.links;
    block.SetFileParm(hostsvc::FormatStatus(input), "CompilationStatus");

    STCompilerStatusTag status;
    status.ran = true;
    status.diagnostics = hostsvc::DiagnosticData(input);
    for (const seqcheck::Diagnostic& d : result.diagnostics)
        ++(d.severity == seqcheck::Severity::Error ? status.errors : status.warnings);
    // Warnings do not block storing, unless the host's setting has raised them to errors.
    if (compile && status.errors == 0) {
        StoreCleanResults(block, expanded, result, source);
        status.stored = true;
    }
    return status;
}

}  // namespace

STCompilerStatusTag CCompileControl::StartCompile(COidHandle<CpoSEQ> block)
{
    STCompilerStatusTag status;
    // A null handle gives the default status, with `ran` false and no transaction started.
    if (block.IsNull())
        return status;
    objsvc::RunTransaction("CompileControl", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("CompileControl"),
                           [&](CTransToken&) { status = Compile(*block, block); });
    return status;
}
