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

#include "platform/objsvc/Connections.h"
#include "platform/objsvc/Status.h"
#include "quill/document/QuillDoc.h"
#include "quill/links/LinkMarkers.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace quill;

namespace {

using com::SystemString;

// Passed to SplitStatusText as the lookup that turns a name into an object's identifier string.
// The handle is declared outside the transaction body, so its string can be taken after the
// transaction has ended. When the body assigns nothing, the string is that of a fresh handle.
std::string TextObjectOid(const std::string& name)
{
    COidHandle<CpoTextObject> object;
    RunTransaction("CControllerSEQ_writeToOutputWnd", objsvc::TransMode::Read, QUILL_HERE("CtrlSEQ"),
                   [&](CTransToken&) { object = CpoTextObject::GetTextHandle(name); });
    return object.Stringify();
}

// What the line says of a link whose template is not valid.
struct InvalidTemplate {
    std::string linkName;
    std::string templateName;
    std::string templateCode;            // identifier string of the object holding its code
    std::vector<std::string> unusedQuestions;
};

// The template of `reference` when it is not valid, with the questions no
// code uses (a used question is connected to the code that uses it).
std::optional<InvalidTemplate> ReadInvalidTemplate(const COidHandle<CpoSTReference>& reference)
{
    std::optional<InvalidTemplate> found;
    RunTransaction("InvalidTemplate", objsvc::TransMode::Read, QUILL_HERE("CtrlSEQ"), [&](CTransToken&) {
        // Clearing first makes the result depend on this run of the body alone; both early returns
        // below then leave it empty, which the caller reads as nothing to report.
        found.reset();
        if (reference->IsTemplateValid(false) == 1)
            return;
        // An invalid link whose template cannot be reached gives no result either, since there
        // would be no template name to show and no object to lead to.
        const COidHandle<CpoSTTemplate> templ = reference->GetTemplate();
        if (templ.IsNull())
            return;
        InvalidTemplate invalid;
        invalid.templateName = CQuillDoc::ReadObjectName(templ);
        std::vector<COidHandle<CpoPObject>> codes;
        // A template without a connected code object, or one whose lookup fails, stands in as its
        // own code, so the message still has a target. With several code objects the first one is
        // taken.
        const bool ownCode = FAILED(templ->GetConnectedObjects(kCnxCode, codes)) || codes.empty();
        invalid.templateCode = ownCode ? templ.Stringify() : codes.front().Stringify();
        std::vector<COidHandle<CpoPObject>> questions;
        if (SUCCEEDED(templ->GetConnectedObjects(kCnxSubstitutions, questions))) {
            for (const COidHandle<CpoPObject>& question : questions) {
                std::vector<COidHandle<CpoConnection>> users;
                // Either answer marks the question as unused: the not-found status, or a list that
                // came back empty.
                if (question->GetConnections(kCnxCode, users) == OBJSVC_E_NOTFOUND || users.empty())
                    invalid.unusedQuestions.push_back(CQuillDoc::ReadObjectName(question));
            }
        }
        found = std::move(invalid);
    });
    return found;
}

// The line (from 1) of the opening line of the block named `name`, or 0.
int LinkLineOf(const std::string& shown, const std::string& name)
{
    // The name alone could also occur in ordinary code, so the search is for the whole label. For
    // the name "AB" a hit in "AB1" is passed over because '1' follows it, and the search goes on
    // one character later. A label that ends the text counts as followed by a space.
    const std::string label = "-> Reference Link Name: " + name;
    for (std::size_t at = shown.find(label); at != std::string::npos; at = shown.find(label, at + 1)) {
        const char after = at + label.size() < shown.size() ? shown[at + label.size()] : ' ';
        if (after != ' ' && after != '|' && after != '\r')
            continue;  // a longer name that begins with this one
        const std::size_t open = shown.rfind(links::kLinkStart, at);
        const std::size_t begin = open == std::string::npos ? 0 : open;
        // The line is that of the block's start marker, not of the label. With four line breaks
        // before the marker the result is 5; when no marker precedes the label the count is 0 and
        // the result is 1.
        return static_cast<int>(std::count(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(begin), '\n')) + 1;
    }
    return 0;
}

std::string InvalidTemplateText(const InvalidTemplate& invalid, const std::string& block, int line)
{
    std::string text = block;
    if (line > 0)
        text.append(" line ").append(std::to_string(line));
    text.append(": link ").append(invalid.linkName).append(": the template ").append(invalid.templateName);
    text.append(" is not valid");
    for (std::size_t i = 0; i < invalid.unusedQuestions.size(); ++i)
        text.append(i == 0 ? ": its code does not use the question " : ", ").append(invalid.unusedQuestions[i]);
    return text.append(".");
}

}  // namespace

// Reports just the first invalid link in table order. OnCompile passes the text it read before
// expanding the links, so the line number fits the text that it puts back afterwards.
void CControllerSEQ::WriteInvalidTemplateLine(const std::string& shown)
{
    CQuillDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    for (const links::ReferenceEntry& entry : doc->GetReferences().Entries()) {
        COidHandle<CpoSTReference> reference;
        if (FAILED(reference.DeStringify(entry.oid)) || reference.IsNull())
            continue;
        std::optional<InvalidTemplate> invalid = ReadInvalidTemplate(reference);
        if (!invalid)
            continue;
        invalid->linkName = entry.name;
        const controllers::HostOutput host;
        IHalvOutputWindow* output = host.Get();
        if (output == nullptr)
            return;
        const SystemString tab(LoadString(IDS_COMPILE_TAB));
        const SystemString text(InvalidTemplateText(*invalid, doc->GetTitle(), LinkLineOf(shown, entry.name)));
        const SystemString target(invalid->templateCode);
        const SystemString editor(kEditorName);
        const SystemString extra("");
        output->AddTab(tab.Get(), -1);
        // The tab is cleared only once an invalid template has been found; when no link yields
        // one, the earlier messages stay.
        output->ClearTab(tab.Get());
        output->SelectTab(tab.Get());
        output->AddMessage(tab.Get(), text.Get(), -1, target.Get(), editor.Get(), extra.Get());
        return;
    }
}

void CControllerSEQ::writeToOutputWnd(CFile& file, UINT startId, UINT endId)
{
    // Reading starts at the file's current position, so the caller must have moved back to the
    // beginning after writing.
    std::string status(static_cast<std::size_t>(file.GetLength()), '\0');
    status.resize(file.Read(status.data(), static_cast<UINT>(status.size())));
    // Cuts the text at its first zero byte. Without one, find gives npos and min keeps the full
    // size.
    status.resize(std::min(status.size(), status.find('\0')));
    // The start and end texts are joined on before the split, so they become output lines by the
    // same rules as the status itself.
    status = LoadString(startId) + status + LoadString(endId);

    const controllers::HostOutput host;
    if (IHalvOutputWindow* output = host.Get()) {
        const SystemString tab(LoadString(IDS_COMPILE_TAB));
        const SystemString editor(kEditorName);
        const SystemString extra("");
        output->AddTab(tab.Get(), -1);
        output->ClearTab(tab.Get());
        output->SelectTab(tab.Get());
        // OnCompile sets m_blockOid before it gets here; the split receives it together with the
        // name lookup to fill in each line's target.
        for (const controllers::StatusLine& line : controllers::SplitStatusText(status, m_blockOid, &TextObjectOid)) {
            const SystemString text(line.text);
            const SystemString target(line.target);
            output->AddMessage(tab.Get(), text.Get(), -1, target.Get(), editor.Get(), extra.Get());
        }
    }
}
