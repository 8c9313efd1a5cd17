// The host's output window for the length of a scope: both the host
// application and its output window are released at the end.
#pragma once

#include "platform/corvo/HalvInterfaces.h"

namespace quill::controllers {

class HostOutput {
public:
    HostOutput();
    ~HostOutput();
    HostOutput(const HostOutput&) = delete;
    HostOutput& operator=(const HostOutput&) = delete;

    // Null when the host gives no output window.
    IHalvOutputWindow* Get() const { return m_output; }

private:
    IHalvCorvo* m_host = nullptr;
    IHalvOutputWindow* m_output = nullptr;
};

}  // namespace quill::controllers
