// The sequence language checker: syntax and the checks that need no tag
// database, over Structured Text compilation units and SEQ block code.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace seqcheck {

// What the text is: a whole ST compilation unit (a `.st` file, an ST code
// object) or the code of a SEQ block (declarations and SFC elements).
enum class Mode { CompilationUnit, SeqBlock };

enum class Severity { Error, Warning };

// A place that explains a diagnostic: "to match this IF", "declared here".
struct Note {
    int line = 0;
    int column = 0;
    std::string message;
};

// One fault found in the text. Line and column are 1-based; a column counts
// bytes; lines end with LF or CR LF.
struct Diagnostic {
    Severity severity = Severity::Error;
    std::string code;     // stable code, "S1010", "C2005", "W3001"
    int line = 0;
    int column = 0;
    std::string message;  // names keywords and the user's own names
    int openerLine = 0;   // for an unclosed construct, the line of its opener; else 0
    std::vector<Note> notes;
};

// Every line on which a name is read and every line on which it is written,
// each list ascending without repeats.
struct CrossReferenceEntry {
    std::string name;  // as first spelt in the text
    std::vector<int> readLines;
    std::vector<int> writtenLines;
};

struct CheckResult {
    std::vector<Diagnostic> diagnostics;               // sorted by position
    std::vector<CrossReferenceEntry> crossReference;   // sorted by name, letter case ignored
};

// How a text is checked.
struct CheckOptions {
    // The text is a whole program: a type, function or function block it
    // uses without declaring it is an error. Otherwise such a name may come
    // from elsewhere (a library, another file) and is left unchecked.
    bool closed = false;
    // The names of the configuration's tags, when the host knows them: in a
    // SEQ block with declarations, a dotted name whose first part is
    // neither declared nor a tag is then undeclared (C2010).
    const std::vector<std::string>* tags = nullptr;
    bool warningsAsErrors = false;      // every warning is reported as an error
    std::vector<std::string> disabled;  // warning codes that are not reported
    // Several texts joined into one (CheckProgram): the first line of each,
    // so that messages give a line within its own text.
    std::vector<int> firstLines;
};

// The diagnostics of `text`, sorted by line and column.
std::vector<Diagnostic> Check(std::string_view text, Mode mode);
std::vector<Diagnostic> Check(std::string_view text, Mode mode, const CheckOptions& options);

struct Model;

// Checks text after text (the editor's live check) in memory kept from the
// check before: each Check gives what the free Check gives, without paying
// again for the tables of a large text.
class RepeatedCheck {
public:
    RepeatedCheck();
    ~RepeatedCheck();
    std::vector<Diagnostic> Check(std::string_view text, Mode mode, const CheckOptions& options);

private:
    std::unique_ptr<Model> m_model;
};

// The diagnostics and the cross-reference of the names used in statements,
// transition conditions and action associations. The cross-reference is
// meant for a text whose check found no error.
CheckResult Analyse(std::string_view text, Mode mode);
CheckResult Analyse(std::string_view text, Mode mode, const CheckOptions& options);

// True when one of the diagnostics is an error.
bool HasError(const std::vector<Diagnostic>& diagnostics);

}  // namespace seqcheck
