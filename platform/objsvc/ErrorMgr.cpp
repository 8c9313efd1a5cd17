/*
 * Passes each report to the installed sink, or to a stderr sink when none is set, and hands the
 * sink's answer back to the reporter. Both ReportError overloads end in the same call, on the one
 * manager that GetErrorManager shares.
 */
#include "platform/objsvc/ErrorMgr.h"

#include <cstdio>

#include "platform/objsvc/Settings.h"

namespace objsvc {
namespace {

class StderrSink : public IErrorSink {
public:
    int OnReport(const ErrorReport& report) override
    {
        std::fprintf(stderr, "quill: [level %d] %s\n", report.level, report.text.c_str());
        return 0;
    }
};

}  // namespace

std::string LocationPrefix(const char* file, int line)
{
    return std::string(file) + " (" + std::to_string(line) + "): ";
}

std::string DebugPrefix(const char* file, int line)
{
    return DebugEnabled() ? LocationPrefix(file, line) : std::string();
}

}  // namespace objsvc

void CErrorMgr::ReportError(const std::string& text, int level, int* result, int mode)
{
    // Static, so that one fallback sink serves every report.
    static objsvc::StderrSink stderrSink;
    objsvc::IErrorSink* sink = m_sink != nullptr ? m_sink : &stderrSink;
    const int answer = sink->OnReport({text, level, mode, result != nullptr});
    if (result != nullptr)
        *result = answer;
}

void CErrorMgr::ReportError(int level, const std::string& text, int* result, int mode)
{
    ReportError(text, level, result, mode);
}

objsvc::IErrorSink* CErrorMgr::SetSink(objsvc::IErrorSink* sink)
{
    // Null when the stderr sink was in use; passing the returned value back to SetSink restores
    // the earlier state in either case.
    objsvc::IErrorSink* before = m_sink;
    m_sink = sink;
    return before;
}

CErrorMgr* GetErrorManager()
{
    static CErrorMgr manager;
    return &manager;
}
