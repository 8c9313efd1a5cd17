// Routes the error manager's reports to the host UI in use, with their level.
// Constructing one installs it as the error manager's sink; destroying it puts
// the sink before it back.
#pragma once

#include "platform/objsvc/ErrorMgr.h"

namespace hostui {

class HostUiErrorSink : public objsvc::IErrorSink {
public:
    HostUiErrorSink();
    ~HostUiErrorSink() override;
    HostUiErrorSink(const HostUiErrorSink&) = delete;
    HostUiErrorSink& operator=(const HostUiErrorSink&) = delete;

    int OnReport(const objsvc::ErrorReport& report) override;

private:
    objsvc::IErrorSink* m_previous;
};

}  // namespace hostui
