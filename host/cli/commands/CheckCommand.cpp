/*
 * Runs the check command in one of three ways: it explains a diagnostic code, checks a SEQ block
 * stored in a database, or checks source files. CheckFiles chooses between them, prints
 * diagnostics on one stream and usage or reading faults on the other, and answers an exit status.
 * RunCheck supplies the standard streams and turns a status other than zero into a CommandExit,
 * which carries it out of the program.
 */
#include "host/cli/commands/CheckCommand.h"

#include <iostream>

#include "host/cli/commands/CheckStoredBlock.h"
#include "host/cli/commands/Files.h"
#include "platform/seqcheck/Check.h"
#include "platform/seqcheck/Diagnostics.h"
#include "platform/seqcheck/Program.h"

namespace cli {
namespace {

constexpr int kClean = 0;
constexpr int kFaultFound = 1;
constexpr int kCannotCheck = 2;

constexpr const char* kUsage =
    "quill: usage: quill check [--seq] [-Werror] [-Wno-CODE]... FILE... | quill check [-Werror] [-Wno-CODE]... DB PATH"
    " | quill check --explain CODE";

void Print(const std::string& file, const seqcheck::Diagnostic& d, std::ostream& out)
{
    out << file << ':' << d.line << ':' << d.column << ": "
        << (d.severity == seqcheck::Severity::Error ? "error " : "warning ") << d.code << ": " << d.message << '\n';
    // Notes have positions of their own but are printed under the file name of the diagnostic they
    // belong to.
    for (const seqcheck::Note& n : d.notes)
        out << file << ':' << n.line << ':' << n.column << ": note: " << n.message << '\n';
}

// CODE (error): meaning, then the example indented.
int Explain(const std::string& code, std::ostream& out, std::ostream& err)
{
    const seqcheck::DiagnosticInfo* info = seqcheck::FindDiagnostic(code);
    if (info == nullptr) {
        err << "quill: no diagnostic has the code " << code << std::endl;
        return kCannotCheck;
    }
    out << info->code << " (" << (info->severity == seqcheck::Severity::Error ? "error" : "warning")
        << "): " << info->meaning << "\nExample:\n";
    std::string_view example = info->example;
    // Each round prints one line and removes it together with its newline. For "a\nb", end is 1
    // and two characters go, then end equals the size and the last one goes. Without the case for
    // the last line, remove_prefix would be asked for more characters than are left. A newline at
    // the very end adds no blank line.
    for (std::size_t end; !example.empty(); example.remove_prefix(end == example.size() ? end : end + 1)) {
        end = std::min(example.find('\n'), example.size());
        out << "    " << example.substr(0, end) << '\n';
    }
    out << std::flush;
    return kClean;
}

// What the command line asks for. Without --seq the files are taken as compilation units.
struct Request {
    seqcheck::Mode mode = seqcheck::Mode::CompilationUnit;
    seqcheck::CheckOptions options;
    std::vector<std::string> files;
};

// The options before the files; false with a message on a usage fault.
bool ReadRequest(const CommandArguments& arguments, Request& request, std::ostream& err)
{
    std::size_t i = 0;
    // Options end at the first argument without a leading hyphen; whatever follows it is a file
    // name, even if it starts with one.
    for (; i < arguments.size() && arguments[i].starts_with("-"); ++i) {
        const std::string& a = arguments[i];
        // Lets the first file name start with a hyphen: the marker itself is skipped and the rest
        // is left to the file list.
        if (a == "--") {
            ++i;
            break;
        }
        if (a == "--seq") {
            request.mode = seqcheck::Mode::SeqBlock;
        } else if (a == "-Werror") {
            request.options.warningsAsErrors = true;
        } else if (a.starts_with("-Wno-")) {
            // The code is what follows the five characters of "-Wno-". Only warnings can be left
            // out, so the code of an error is refused like an unknown one.
            const seqcheck::DiagnosticInfo* info = seqcheck::FindDiagnostic(a.substr(5));
            if (info == nullptr || info->severity != seqcheck::Severity::Warning) {
                err << "quill: " << a.substr(5) << " is not the code of a warning" << std::endl;
                return false;
            }
            request.options.disabled.emplace_back(info->code);
        } else {
            err << kUsage << std::endl;
            return false;
        }
    }
    request.files.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i), arguments.end());
    if (request.files.empty()) {
        err << kUsage << std::endl;
        return false;
    }
    return true;
}

}  // namespace

// SEQ block files are checked one by one (and a stored SEQ block as its
// compile checks it); compilation units as one program
// when there are several.
int CheckFiles(const CommandArguments& arguments, std::ostream& out, std::ostream& err)
{
    // Handled before ReadRequest, which would refuse --explain as an unknown option.
    if (arguments.size() == 2 && arguments[0] == "--explain")
        return Explain(arguments[1], out, err);
    Request request;
    if (!ReadRequest(arguments, request, err))
        return kCannotCheck;
    // A configuration database and an object in it, rather than two files.
    if (request.files.size() == 2 && OpensAsConfiguration(request.files[0]))
        return CheckStoredBlock(request.files[0], request.files[1], request.options, out, err);
    int status = kClean;
    std::vector<std::string> texts;
    std::vector<std::string> names;
    for (const std::string& file : request.files) {
        // A file that cannot be read does not stop the others from being checked. Its name is
        // added only after its text, so names[i] stays the name of texts[i].
        try {
            texts.push_back(ReadWholeFile(file));
            names.push_back(file);
        } catch (const CommandError& e) {
            err << "quill: " << e.what() << std::endl;
            status = kCannotCheck;
        }
    }
    bool failed = false;
    // SEQ blocks are independent of each other, and a single unit needs no program around it. The
    // count is of texts that were read, so two units of which one is unreadable also come here.
    if (request.mode == seqcheck::Mode::SeqBlock || texts.size() == 1) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::vector<seqcheck::Diagnostic> diagnostics = seqcheck::Check(texts[i], request.mode, request.options);
            for (const seqcheck::Diagnostic& d : diagnostics)
                Print(names[i], d, out);
            failed = failed || seqcheck::HasError(diagnostics);
        }
    } else {
        // The views point into texts, which must stay unchanged while they are in use. They keep
        // its order, so the file index of a diagnostic also fits names.
        const std::vector<std::string_view> views(texts.begin(), texts.end());
        for (const seqcheck::ProgramDiagnostic& d : seqcheck::CheckProgram(views, request.options)) {
            Print(names[d.file], d.diagnostic, out);
            failed = failed || d.diagnostic.severity == seqcheck::Severity::Error;
        }
    }
    out << std::flush;
    // A reading failure outranks a fault in the code: one unreadable file and one with an error
    // give 2, not 1.
    return status == kClean && failed ? kFaultFound : status;
}

void PrintCheckDetails(std::ostream& out)
{
    // The statuses described at the end must stay in step with kClean, kFaultFound and
    // kCannotCheck.
    out << "Options: --seq checks each FILE as SEQ block code; -Werror reports warnings as errors; -Wno-CODE leaves\n"
           "the warning CODE out; --explain CODE prints what a diagnostic means.\n"
           "With two arguments of which the first opens as a configuration database, DB PATH checks the stored\n"
           "code of the SEQ block PATH (its identifier, or a host path whose last backslash-separated component\n"
           "is the identifier) as its compile checks it, every link replaced by the code it generates. Each fault\n"
           "is printed as PATH:LINE:COLUMN: error|warning CODE: message (shown at line N), LINE the compiled line\n"
           "and N the line the editor shows; a fault in a link's code is shown at the link block's first line,\n"
           "\"(shown at line N, in the link NAME)\".\n"
           "Exit status: 0 clean or warnings only, 1 an error, 2 a usage fault, an unreadable file or no such\n"
           "SEQ block.\n";
}

void RunCheck(const CommandArguments& arguments)
{
    const int status = CheckFiles(arguments, std::cout, std::cerr);
    // The diagnostics are already printed, so only the status is passed on. Returning normally
    // stands for status 0.
    if (status != kClean)
        throw CommandExit(status);
}

}  // namespace cli
