// The error manager: every error report of the component and of the object
// services goes through it, with its level, to one installable sink. The
// hosts install a sink that records or shows the reports; without one they
// go to stderr.
#pragma once

#include <string>

namespace objsvc {

// One report as the sink receives it.
//   level: 2 error, 4 template refusal, 5 transaction failure with a message,
//          8 deadlock retry notice
//   mode:  the display mode the reporter asked for (2 in every current call)
struct ErrorReport {
    std::string text;
    int level = 2;
    int mode = 2;
    bool wantsAnswer = false;  // the reporter passed a result pointer
};

class IErrorSink {
public:
    virtual ~IErrorSink() = default;
    // Shows or records the report; the answer goes to the reporter's result
    // pointer (4 asks a failed transaction to start again).
    virtual int OnReport(const ErrorReport& report) = 0;
};

// The location prefix "File (line): ".
std::string LocationPrefix(const char* file, int line);
// The prefix that a user-visible message carries: the location prefix when
// debugging is enabled, else empty.
std::string DebugPrefix(const char* file, int line);

}  // namespace objsvc

class CErrorMgr {
public:
    // Reports `text` with `level`; the sink's answer goes to *result when
    // result is not null.
    void ReportError(const std::string& text, int level, int* result, int mode);
    // The same with the level first, as the deadlock notice is written.
    void ReportError(int level, const std::string& text, int* result, int mode);

    // Installs `sink` (null: the stderr sink) and returns the one before.
    objsvc::IErrorSink* SetSink(objsvc::IErrorSink* sink);

private:
    objsvc::IErrorSink* m_sink = nullptr;
};

CErrorMgr* GetErrorManager();
