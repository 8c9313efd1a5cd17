// Shows the compile status text on the "Compile" tab of the host's output
// window, one message per line, each with the object it leads to.
#include "quill/controllers/ControllerSEQ.h"

#include "platform/afx/File.h"
#include "platform/base/Com.h"
#include "platform/corvo/HalvEditor.h"
#include "platform/corvo/HalvInterfaces.h"
#include "quill/controllers/HostOutput.h"
#include "quill/controllers/StatusOutput.h"
#include "quill/resources/EditorName.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"
#include "quill/resources/StringTable.h"

#include <algorithm>

using namespace quill;

namespace {

using com::SystemString;

std::string TextObjectOid(const std::string& name)
{
    COidHandle<CpoTextObject> object;
    RunTransaction("CControllerSEQ_writeToOutputWnd", objsvc::TransMode::Read, QUILL_HERE("CtrlSEQ"),
                   [&](CTransToken&) { object = CpoTextObject::GetTextHandle(name); });
    return object.Stringify();
}

}  // namespace

void CControllerSEQ::writeToOutputWnd(CFile& file, UINT startId, UINT endId)
{
    std::string status(static_cast<std::size_t>(file.GetLength()), '\0');
    status.resize(file.Read(status.data(), static_cast<UINT>(status.size())));
    status.resize(std::min(status.size(), status.find('\0')));
    status = LoadString(startId) + status + LoadString(endId);

    const controllers::HostOutput host;
    if (IHalvOutputWindow* output = host.Get()) {
        const SystemString tab(LoadString(IDS_COMPILE_TAB));
        const SystemString editor(kEditorName);
        const SystemString extra("");
        output->AddTab(tab.Get(), -1);
        output->ClearTab(tab.Get());
        output->SelectTab(tab.Get());
        for (const controllers::StatusLine& line : controllers::SplitStatusText(status, m_blockOid, &TextObjectOid)) {
            const SystemString text(line.text);
            const SystemString target(line.target);
            output->AddMessage(tab.Get(), text.Get(), -1, target.Get(), editor.Get(), extra.Get());
        }
    }
}
