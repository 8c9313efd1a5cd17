/*
 * Runs the checker over each named file in turn, with diagnostics going to one stream and read
 * failures to the other. A file that cannot be read does not stop the ones after it, and the worst
 * result becomes the exit status.
 */
#include "host/cli/commands/CheckCommand.h"

#include <iostream>

#include "host/cli/commands/Files.h"
#include "platform/seqcheck/Check.h"

namespace cli {
namespace {

constexpr int kClean = 0;
constexpr int kFaultFound = 1;
constexpr int kCannotCheck = 2;

void Print(const std::string& file, const seqcheck::Diagnostic& d, std::ostream& out)
{
    out << file << ':' << d.line << ':' << d.column << ": "
        << (d.severity == seqcheck::Severity::Error ? "error " : "warning ") << d.code << ": " << d.message << '\n';
}

}  // namespace

int CheckFiles(const CommandArguments& arguments, std::ostream& out, std::ostream& err)
{
    seqcheck::Mode mode = seqcheck::Mode::CompilationUnit;
    std::size_t first = 0;
    // The option counts only as the first argument; later on, --seq is taken as a file name.
    if (!arguments.empty() && arguments[0] == "--seq") {
        mode = seqcheck::Mode::SeqBlock;
        first = 1;
    }
    if (first == arguments.size() || (arguments[first].starts_with("--") && arguments[first] != "--")) {
        err << "quill: usage: quill check [--seq] FILE..." << std::endl;
        return kCannotCheck;
    }
    // After "--" a file name may itself begin with dashes.
    if (arguments[first] == "--")
        ++first;
    int status = kClean;
    for (std::size_t i = first; i < arguments.size(); ++i) {
        std::string text;
        try {
            text = ReadWholeFile(arguments[i]);
        } catch (const CommandError& e) {
            err << "quill: " << e.what() << std::endl;
            status = kCannotCheck;
            continue;
        }
        const std::vector<seqcheck::Diagnostic> diagnostics = seqcheck::Check(text, mode);
        for (const seqcheck::Diagnostic& d : diagnostics)
            Print(arguments[i], d, out);
        // An unreadable file outranks a fault: a faulty file followed by a missing one gives 1,
        // then 2, and later faults leave the 2 alone.
        if (status == kClean && seqcheck::HasError(diagnostics))
            status = kFaultFound;
    }
    out << std::flush;
    return status;
}

void RunCheck(const CommandArguments& arguments)
{
    const int status = CheckFiles(arguments, std::cout, std::cerr);
    // The exception carries the status past RunCommandLine, which would otherwise answer 0.
    if (status != kClean)
        throw CommandExit(status);
}

}  // namespace cli
