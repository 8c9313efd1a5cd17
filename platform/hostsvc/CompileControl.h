// The host's compile control: checks and compiles the code of a SEQ block.
// It reads the block's parameters "ExpandedST" (the code with every link
// expanded, stored by the editor) and "Compile_Option"
// ("Production_SyntaxCheck" or "Production_Compilation"), runs the sequence
// language checker on it and writes its status text into "CompilationStatus"
// (CompileStatus.h). A clean compile also stores "LastCompiledSource" (the
// block's code as stored), "LineNumbers", "CrossReference" and sets
// "SourceCodeCompiled"; a syntax check, or a compile with errors, leaves the
// results of the last clean compile as they are. The diagnostics come back
// as data too (STCompilerStatusTag::diagnostics: code, severity, line,
// column, object, link, notes), for the host to mark without reading the
// status text again. The host's setting for warnings (HostUi::
// CompileWarningSettings) raises them to errors or turns codes off.
#pragma once

#include "platform/afx/HostUi.h"
#include "platform/objsvc/Objects.h"

#include <vector>

namespace hostsvc {

inline constexpr const char* kSyntaxCheckOption = "Production_SyntaxCheck";
inline constexpr const char* kCompilationOption = "Production_Compilation";

}  // namespace hostsvc

struct STCompilerStatusTag {
    bool ran = false;   // the block was read and its status written
    int errors = 0;
    int warnings = 0;
    bool stored = false;  // a clean compile stored its results
    std::vector<afx::CompileDiagnostic> diagnostics;  // what "CompilationStatus" tells, as data
};

class CCompileControl {
public:
    // Runs to completion in a write transaction of its own ("CompileControl").
    STCompilerStatusTag StartCompile(COidHandle<CpoSEQ> block);
};
