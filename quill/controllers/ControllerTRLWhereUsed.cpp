// Open Template on a selected link: the code of its template opens in the
// editor, as the Project Navigator opens a template.
//
// Where Used (Ctrl+W) on what the caret stands on: a question marker of
// template code (the question), a selected link (its template), else the
// template whose code is shown. The links made from it and the code that
// holds them go to the output window's Where Used tab, each line leading to
// its object at the line of the link's block.
#include "quill/controllers/ControllerTRL.h"

#include "platform/afx/CmdUI.h"
#include "platform/afx/Menu.h"
#include "platform/corvo/ConfigurationSearch.h"
#include "platform/corvo/HalvEditor.h"
#include "quill/controllers/HostOutput.h"
#include "quill/document/QuillDoc.h"
#include "quill/links/QuestionMarkers.h"
#include "quill/resources/CommandIds.h"
#include "quill/resources/EditorName.h"
#include "quill/resources/MessageReport.h"
#include "quill/workspace/EditorSearch.h"

#include <stdexcept>

using namespace quill;

namespace {

constexpr const char* kSource = "CtrlTRL";

// The name of a template or question, for the tab's heading.
std::string NameOf(const std::string& oid)
{
    std::string name;
    RunTransaction("WhereUsedName", objsvc::TransMode::Read, QUILL_HERE(kSource), [&](CTransToken&) {
        COidHandle<CpoPObject> object;
        name = SUCCEEDED(object.DeStringify(oid)) && object.NotNull() ? object->GetName() : oid;
    });
    return name;
}

}  // namespace

std::string CControllerTRL::WhereUsedTarget() const
{
    CQuillDoc* doc = GetDocument();
    if (doc == nullptr)
        return {};
    if (!doc->GetTemplateOid().empty()) {
        std::string line;
        GetEditModel()->GetTextBlock(line, GetCaretLine(), 0, GetCaretLine(), -1);
        if (std::optional<links::MarkerSpan> marker =
                links::QuestionMarkerHolding(line, static_cast<std::size_t>(GetCaretCol()))) {
            const std::string name = line.substr(marker->open + 1, marker->close - marker->open - 1);
            const links::QuestionList& questions = doc->GetQuestions();
            for (std::size_t i = questions.names.size(); i-- > 0;) {
                if (questions.names[i] == name)
                    return questions.oids[i];
            }
        }
    }
    const std::string link = GetSelectedLinkOid(GetSelText());
    if (!link.empty()) {
        std::string templ;
        RunTransaction("WhereUsedLink", objsvc::TransMode::Read, QUILL_HERE(kSource), [&](CTransToken&) {
            COidHandle<CpoSTReference> reference;
            templ.clear();
            if (SUCCEEDED(reference.DeStringify(link)) && reference.NotNull())
                templ = reference->GetTemplate().Stringify();
        });
        return templ;
    }
    return doc->GetTemplateOid();
}

void CControllerTRL::OnUpdateWhereUsed(CCmdUI* pCmdUI) { pCmdUI->Enable(!WhereUsedTarget().empty()); }

void CControllerTRL::OnWhereUsed()
{
    const std::string target = WhereUsedTarget();
    if (target.empty())
        return;
    std::vector<corvo::FoundLine> lines;
    try {
        lines = workspace::UsageLines(workspace::WhereUsed(target));
    } catch (const std::invalid_argument&) {
        return;
    }
    const controllers::HostOutput host;
    IHalvOutputWindow* output = host.Get();
    if (output == nullptr)
        return;
    corvo::ShowFoundLines(*output, corvo::kWhereUsedTab, {}, kEditorName, true);
    corvo::ShowNote(*output, corvo::kWhereUsedTab, corvo::WhereUsedHeading(NameOf(target), lines.size()));
    corvo::ShowFoundLines(*output, corvo::kWhereUsedTab, lines, kEditorName, false);
}

std::string CControllerTRL::SelectedLinkTemplateCode() const
{
    const std::string link = GetSelectedLinkOid(GetSelText());
    if (link.empty())
        return {};
    std::string code;
    RunTransaction("OpenTemplate", objsvc::TransMode::Read, QUILL_HERE(kSource), [&](CTransToken&) {
        code.clear();
        COidHandle<CpoSTReference> reference;
        if (FAILED(reference.DeStringify(link)) || reference.IsNull() || reference->GetTemplate().IsNull())
            return;
        const COidHandle<CpoSTTemplate> templ = reference->GetTemplate();
        std::vector<COidHandle<CpoPObject>> codes;
        code = SUCCEEDED(templ->GetConnectedObjects(kCnxCode, codes)) && !codes.empty() ? codes.front().Stringify()
                                                                                       : templ.Stringify();
    });
    return code;
}

void CControllerTRL::AddOpenTemplateItem(CMenu* popup) const
{
    if (SelectedLinkTemplateCode().empty())
        return;
    popup->AppendMenu(MF_SEPARATOR);
    popup->AppendMenu(MF_STRING, ID_TOOLS_OPEN_TEMPLATE, "Open &Template");
}

void CControllerTRL::OnOpenTemplate()
{
    const std::string code = SelectedLinkTemplateCode();
    IHalvCorvo* host = corvo::GetCorvoApplication();
    if (!code.empty() && host != nullptr)
        host->OpenObject(code.c_str(), kEditorName);
}
