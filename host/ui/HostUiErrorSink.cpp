/*
 * Looks the host UI up anew for each report, so one installed later gets the next reports, and
 * returns its answer.
 */
#include "host/ui/HostUiErrorSink.h"

#include "platform/afx/HostUi.h"

namespace hostui {

HostUiErrorSink::HostUiErrorSink() : m_previous(GetErrorManager()->SetSink(this)) {}

HostUiErrorSink::~HostUiErrorSink() { GetErrorManager()->SetSink(m_previous); }

int HostUiErrorSink::OnReport(const objsvc::ErrorReport& report)
{
    return afx::AfxGetHostUi().ReportError(report.text, report.level);
}

}  // namespace hostui
