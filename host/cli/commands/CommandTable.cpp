/*
 * Ties the name of a command to the function that runs it, to the texts that describe its
 * arguments and effect, and to the number of arguments it takes. The rows are constant and handed
 * out as one span, so looking up a name and listing the commands can work from the same data. A
 * new command needs a row here as well as its function.
 */
#include "host/cli/commands/Command.h"

namespace cli {
namespace {

// The option count of a command that takes any number of arguments.
constexpr std::size_t kAnyNumber = static_cast<std::size_t>(-1) / 2;

// The number before the function counts the arguments that must be given, the one after it those
// that may be given, and flags count too: grep needs DB and PATTERN, 2, and may take -i, -w, -E
// and PATH, 4. check and simulate have forms of different length, so they state 0 and kAnyNumber.
const Command kCommands[] = {
    {"demo", "DB", "create the demo configuration database DB (DB must not exist)", 1, RunDemo},
    {"ls", "DB", "list the objects of DB: identifier, class, type name, name", 1, RunList},
    {"export", "DB FILE", "write the whole configuration of DB to the JSON document FILE", 2, RunExport},
    {"import", "DB FILE", "read the JSON document FILE into DB, a new or empty database", 2, RunImport},
    {"show", "[--stored] DB PATH",
     "open the object PATH of DB in the editor and print its title, kind, state and shown (or stored) text", 2,
     RunShow, 1, PrintShowDetails},
    {"script", "DB [FILE]",
     "run an editor session on DB from the commands in FILE (or standard input), one a line", 1, RunScript, 1,
     PrintScriptDetails},
    {"check", "[--seq] FILE... | DB PATH",
     "check the ST code of each FILE (SEQ block code with --seq), or the stored SEQ block PATH of DB with its links "
     "expanded, and print its faults as FILE:LINE:COLUMN",
     0, RunCheck, kAnyNumber, PrintCheckDetails},
    {"lsp", "", "serve the Language Server Protocol on standard input and output (diagnostics of ST and SEQ code)",
     0, RunLsp, 0, PrintLspDetails},
    {"grep", "[-i] [-w] [-E] DB PATTERN [PATH]",
     "print PATH:LINE:COLUMN: text for every match in the shown code of the objects of DB (or of PATH and what it "
     "encloses)",
     2, RunGrep, 4},
    {"replace", "[-i] [-w] [-E] DB PATTERN REPLACEMENT [PATH] [--dry-run]",
     "preview every change, then make it object by object, each saved as the editor saves it", 3, RunReplace, 5},
    {"users", "DB", "list the users of DB that hold a right, with the right: read or write (on a server, its logins)",
     1, RunUsers},
    {"grant", "DB LOGIN read|write", "give LOGIN the right to read, or to read and write, the configuration DB", 3,
     RunGrant},
    {"revoke", "DB LOGIN", "take every right on the configuration DB away from LOGIN", 2, RunRevoke},
    {"where-used", "DB OID", "list the links made from the template OID (or answering the question OID) and the "
     "code that holds them", 2, RunWhereUsed},
    {"simulate", "[--seq] DB PATH|FILE --cycle TIME (--for TIME | --cycles N) [OPTIONS]",
     "run the SEQ block PATH of DB (or the SEQ code of FILE) on a simulated clock and print its trace; options: "
     "--set NAME=VALUE@TIME, --stimulus FILE, --tags FILE, --watch NAME..., --limit STEP=TIME, --expect FILE, "
     "--junit FILE",
     0, RunSimulate, kAnyNumber},
};

}  // namespace

// The span points into static storage and stays valid for the whole run.
std::span<const Command> Commands() { return kCommands; }

}  // namespace cli
