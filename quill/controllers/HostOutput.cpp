/*
 * Asks the host application for its output window once, at construction; when a step fails, the
 * object still exists and holds a null window.
 */
#include "quill/controllers/HostOutput.h"

#include "platform/corvo/HalvEditor.h"

namespace quill::controllers {

HostOutput::HostOutput()
{
    IHalvCorvo* application = corvo::GetCorvoApplication();
    if (application == nullptr
        || FAILED(application->QueryInterface(IID_IHalvCorvo, reinterpret_cast<void**>(&m_host))) || m_host == nullptr) {
        m_host = nullptr;
        return;
    }
    if (FAILED(m_host->GetOutputWindow(&m_output)))
        m_output = nullptr;
}

HostOutput::~HostOutput()
{
    // The window is released before the host that gave it.
    if (m_output != nullptr)
        m_output->Release();
    if (m_host != nullptr)
        m_host->Release();
}

}  // namespace quill::controllers
