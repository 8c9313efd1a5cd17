// Listing templates and their questions for the instance wizard.
#include "platform/hostsvc/WizardCatalog.h"

#include "platform/base/CodeMarkers.h"
#include "platform/objsvc/Store.h"

#include <algorithm>

namespace hostsvc {
namespace {

using codetext::kLinkEnd;
using codetext::kLinkStart;
// Links nested deeper than this are not followed (templates may link to
// themselves through others).
constexpr std::size_t kMaxNesting = 32;
// AddQuestions divides a path's length by this to get the nesting depth, so each stringified link
// must add exactly this many characters.
constexpr std::size_t kOidLength = 19;

// The references named by the stored link records of `code`, in text order.
std::vector<COidHandle<CpoSTReference>> LinksIn(const std::string& code)
{
    std::vector<COidHandle<CpoSTReference>> links;
    // The search resumes one character after the start mark, so a record that does not parse is
    // skipped alone and later links are still found. A reference named twice is kept twice.
    for (std::size_t at = code.find(kLinkStart); at != std::string::npos; at = code.find(kLinkStart, at + 1)) {
        std::size_t end = code.find_first_of(std::string(";") + kLinkEnd, at + 1);
        COidHandle<CpoSTReference> reference;
        if (end != std::string::npos && SUCCEEDED(reference.DeStringify(code.substr(at + 1, end - at - 1))) &&
            reference.NotNull())
            links.push_back(reference);
    }
    return links;
}

// Appends the questions of `templ`, reached through the references `path`
// whose templates are named `pathNames`.
void AddQuestions(const COidHandle<CpoSTTemplate>& templ, const std::string& path, const std::string& pathNames,
                  std::vector<WizardQuestion>& out)
{
    std::vector<COidHandle<CpoPObject>> questions;
    templ->GetConnectedObjects(kCnxSubstitutions, questions);
    for (const COidHandle<CpoPObject>& question : questions) {
        std::string name = question->GetName();
        // The template's own question Q is labelled Q; reached through templates A and then B it
        // becomes A->B\Q. The label must be built before name is moved away below.
        std::string label = pathNames.empty() ? name : pathNames + "\\" + name;
        out.push_back({question.Stringify(), std::move(name), question->GetTypeName(), path, std::move(label), {}});
    }
    // Tested after the template's own questions are added: at 32 references (608 characters) they
    // are still listed, but its links are not followed. A template whose only link leads back to
    // itself is thus listed 33 times, at depths 0 to 32.
    if (path.size() / kOidLength >= kMaxNesting)
        return;
    for (const COidHandle<CpoSTReference>& link : LinksIn(templ->GetTemplateCode())) {
        COidHandle<CpoSTTemplate> nested = link->GetTemplate();
        if (nested.IsNull())
            continue;
        std::string names = pathNames.empty() ? nested->GetName() : pathNames + "->" + nested->GetName();
        AddQuestions(nested, path + link.Stringify(), names, out);
    }
}

} // namespace

WizardTemplate DescribeTemplate(const COidHandle<CpoSTTemplate>& templ)
{
    WizardTemplate described{templ.Stringify(), templ->GetName(), {}};
    AddQuestions(templ, "", "", described.questions);
    return described;
}

std::vector<WizardTemplate> ListTemplates()
{
    std::vector<WizardTemplate> templates;
    for (const objsvc::ObjectSummary& object : objsvc::CurrentStore().Db().ListObjects()) {
        if (object.objectClass == objsvc::snapshot::kClassSTTemplate)
            templates.push_back(DescribeTemplate(COidHandle<CpoSTTemplate>(COidStruct(object.oid))));
    }
    return templates;
}

const WizardTemplate* FindTemplate(const std::vector<WizardTemplate>& templates, const std::string& name)
{
    // When names repeat, the first match wins. The pointer leads into the caller's vector, so it
    // is valid only while that vector lives unchanged.
    auto found = std::find_if(templates.begin(), templates.end(),
                              [&](const WizardTemplate& t) { return t.name == name; });
    return found == templates.end() ? nullptr : &*found;
}

} // namespace hostsvc
