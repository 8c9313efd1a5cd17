// The instance wizard: the questions go to the user through the wizard UI,
// the answers become a reference object (or generated code).
#include "platform/hostsvc/InstanceWiz.h"

#include "platform/base/CodeMarkers.h"

#include "platform/hostsvc/WizardCatalog.h"
#include "platform/hostsvc/WizardUi.h"
#include "platform/objsvc/ErrorMgr.h"
#include "platform/objsvc/Objects.h"
#include "platform/objsvc/Transaction.h"

#include <optional>
#include <set>

using objsvc::snapshot::Answer;

namespace {

constexpr const char* kSource = "InstanceWiz";

void Report(const std::string& text)
{
    GetErrorManager()->ReportError(text, 2, nullptr, 2);
}

// Runs `body` in a transaction under this file's source name; on false the callers below give up.
// They pass __LINE__ so that a failure points at their own place.
bool Run(const char* name, objsvc::TransMode mode, const char* failure, int line, const objsvc::TransactionBody& body)
{
    return objsvc::RunTransaction(name, mode, std::string(failure), objsvc::SourceLocation{kSource, line}, body);
}

// The object whose links the wizard makes: the code object of a SEQ block
// (made when it has none yet), else the object itself.
COidHandle<CpoPObject> LinkOwner(const COidHandleBase& object)
{
    // A null block after the conversion means the object is no SEQ block, so it owns its links
    // itself.
    COidHandle<CpoSEQ> block(object);
    if (block.IsNull())
        return COidHandle<CpoPObject>(object);
    int exists = 0;
    COidHandle<CpoSTCode> code = block->GetCodeObject(exists);
    // May create an object, so this must run in a write transaction, as it does in CreateInstance.
    return COidHandle<CpoPObject>(exists != 0 ? code : block->GetNewCodeObject());
}

// `base`, or `base` followed by the smallest number from 1 up, so that no
// link of `owner` other than `except` has the name.
std::string UniqueLinkName(const COidHandle<CpoPObject>& owner, const std::string& base, const COidHandleBase& except)
{
    // Names are compared as they stand, case included. With a null owner nothing is taken and
    // `base` comes back unchanged.
    std::set<std::string> taken;
    std::vector<COidHandle<CpoPObject>> links;
    if (owner.NotNull())
        owner->GetConnectedObjects(kCnxReferences, links);
    for (const COidHandle<CpoPObject>& link : links) {
        if (!(link == except))
            taken.insert(link->GetName());
    }
    if (taken.count(base) == 0)
        return base;
    // With "Valve" and "Valve1" taken, "Valve" becomes "Valve2". The loop ends because the set of
    // taken names is finite.
    for (int n = 1;; ++n) {
        std::string name = base + std::to_string(n);
        if (taken.count(name) == 0)
            return name;
    }
}

// Whether a name or answer may be stored: it holds none of the bytes that
// mark links and questions in code and is not made of blanks alone (an empty
// text is left to the caller). Reports the refusal naming `what`.
bool IsStorableText(const std::string& text, const std::string& what)
{
    // Only spaces and tabs count as blanks. An empty text passes and gets its meaning from the
    // callers: the default or present name for a link, no answer for a question.
    const bool blank = !text.empty() && text.find_first_not_of(" \t") == std::string::npos;
    if (!codetext::HoldsMarkerByte(text) && !blank)
        return true;
    Report(what + (blank ? " is made of blanks only." :
                           " holds one of the characters \xF0, \xBA, \xA4 or \xBF, which mark links and "
                           "questions in code. Please choose another text."));
    return false;
}

// The answers of `templ` once the user's `choice` is applied to the current
// ones; nothing (after a report) when the choice names a question the
// template does not ask.
std::optional<std::vector<Answer>> ChosenAnswers(const hostsvc::WizardTemplate& templ,
                                                 const hostsvc::WizardChoice& choice)
{
    if (!IsStorableText(choice.linkName, "The link name " + choice.linkName))
        return std::nullopt;
    std::set<std::string> asked;
    std::vector<Answer> answers;
    // Walks the template's questions rather than the user's answers, so the result keeps the
    // template's order and carries each question's identifier and path. An answer the user left
    // out keeps its present value; one given as empty is dropped from the list.
    for (const hostsvc::WizardQuestion& question : templ.questions) {
        asked.insert(question.label);
        auto chosen = choice.answers.find(question.label);
        const std::string& answer = chosen != choice.answers.end() ? chosen->second : question.answer;
        if (!answer.empty())
            answers.push_back({question.oid, answer, question.path});
    }
    // A label the template does not ask would otherwise be lost without notice. Only what the user
    // gave is checked here, not the values carried over.
    for (const auto& [label, answer] : choice.answers) {
        if (asked.count(label) == 0) {
            Report("The template " + templ.name + " has no question " + label + ".");
            return std::nullopt;
        }
        if (!IsStorableText(answer, "The answer to " + label))
            return std::nullopt;
    }
    return answers;
}

// The template's questions with the answers `reference` gives them.
hostsvc::WizardTemplate CurrentAnswers(const COidHandle<CpoSTReference>& reference)
{
    hostsvc::WizardTemplate templ = hostsvc::DescribeTemplate(reference->GetTemplate());
    std::vector<Answer> given = reference->GetAnswers();
    for (hostsvc::WizardQuestion& question : templ.questions) {
        for (const Answer& answer : given) {
            // The identifier alone does not settle the match: the path must agree too. Questions
            // without a match keep the answer DescribeTemplate gave them.
            if (answer.question == question.oid && answer.path == question.path)
                question.answer = answer.answer;
        }
    }
    return templ;
}

} // namespace

std::string CSTInstanceWiz::CreateInstance(const std::string& codeObjectOid, int option, BOOL& isLink)
{
    // Set first, so every early return below leaves FALSE behind; it turns TRUE only after a link
    // has been made.
    isLink = FALSE;
    COidHandleBase object;
    if (FAILED(object.DeStringify(codeObjectOid)) || object.IsNull()) {
        Report("The instance wizard needs a code object; " + codeObjectOid + " is none.");
        return {};
    }
    hostsvc::WizardRequest request;
    request.codeObjectOid = codeObjectOid;
    request.option = option;
    if (!Run("InstanceWizard", objsvc::TransMode::Read, "The instance wizard could not read the templates.", __LINE__,
             [&](CTransToken&) { request.templates = hostsvc::ListTemplates(); }))
        return {};

    // The user answers between the two transactions, so neither of them stays open while the
    // wizard waits.
    std::optional<hostsvc::WizardChoice> choice = hostsvc::GetWizardUi().RunWizard(request);
    if (!choice)
        return {};
    const hostsvc::WizardTemplate* templ = hostsvc::FindTemplate(request.templates, choice->templateName);
    if (templ == nullptr) {
        Report("There is no template " + choice->templateName + ".");
        return {};
    }
    // Checked before the write transaction starts, so a refused answer leaves the store untouched.
    std::optional<std::vector<Answer>> answers = ChosenAnswers(*templ, *choice);
    if (!answers)
        return {};

    COidHandleBase templHandle;
    templHandle.DeStringify(templ->oid);
    std::string result;
    bool done = Run("CreateInstance", objsvc::TransMode::Write, "The instance wizard could not create the link.",
                    __LINE__, [&](CTransToken&) {
        // For plain code a temporary reference without owner or name is filled with the answers,
        // expanded and deleted in the same transaction; just its text is kept.
        if (!choice->asLink) {
            COidHandle<CpoSTReference> scratch = objsvc::CreateReference(templHandle, COidHandleBase(), "", *answers);
            result = scratch->Expand(false);
            scratch->Delete();
            return;
        }
        COidHandle<CpoPObject> owner = LinkOwner(object);
        std::string name = UniqueLinkName(owner, choice->linkName.empty() ? templ->name : choice->linkName,
                                          COidHandleBase());
        result = objsvc::CreateReference(templHandle, owner, name, *answers).Stringify();
    });
    if (!done)
        return {};
    isLink = choice->asLink ? TRUE : FALSE;
    return result;
}

std::string CSTInstanceWiz::ModifyInstance(const std::string& referenceOid, int option)
{
    COidHandle<CpoSTReference> reference;
    if (FAILED(reference.DeStringify(referenceOid)) || reference.IsNull()) {
        Report("The instance wizard needs a link; " + referenceOid + " is none.");
        return {};
    }
    hostsvc::WizardRequest request;
    request.kind = hostsvc::WizardRequest::Kind::Modify;
    request.referenceOid = referenceOid;
    request.option = option;
    COidHandle<CpoPObject> owner;
    if (!Run("InstanceWizard", objsvc::TransMode::Read, "The instance wizard could not read the link.", __LINE__,
             [&](CTransToken&) {
                 std::vector<COidHandle<CpoPObject>> owners;
                 reference->GetConnectedObjects(kCnxCode, owners);
                 // The code object connected to the link is taken first, the parent only when
                 // there is no such connection. `owner` is kept for the name check in the write
                 // transaction below.
                 owner = owners.empty() ? reference->GetParent() : owners.front();
                 request.codeObjectOid = owner.Stringify();
                 request.linkName = reference->GetName();
                 // The list holds exactly this one template, with its questions already carrying
                 // the link's answers, so front() is valid after a successful read.
                 request.templates = {CurrentAnswers(reference)};
             }))
        return {};

    std::optional<hostsvc::WizardChoice> choice = hostsvc::GetWizardUi().RunWizard(request);
    if (!choice)
        return {};
    const hostsvc::WizardTemplate& templ = request.templates.front();
    // The wizard may leave the template name empty; a different name is refused, since this call
    // changes a link's answers but not its template.
    if (!choice->templateName.empty() && choice->templateName != templ.name) {
        Report("The link " + request.linkName + " refers to the template " + templ.name + ", not " +
               choice->templateName + ".");
        return {};
    }
    std::optional<std::vector<Answer>> answers = ChosenAnswers(templ, *choice);
    if (!answers)
        return {};

    bool done = Run("ModifyInstance", objsvc::TransMode::Write, "The instance wizard could not change the link.",
                    __LINE__, [&](CTransToken&) {
        // SetAnswers gets the merged list from ChosenAnswers, kept values included, not just the
        // changes. The version is set in the same transaction, so answers and version move
        // together.
        reference->SetAnswers(*answers);
        reference->SetTemplateVersion(reference->GetTemplate()->GetVersion());
        // The link itself is left out of the check, so its old name does not count as taken. With
        // links "A" and "B", renaming "A" to "B" gives "B1".
        if (!choice->linkName.empty() && choice->linkName != request.linkName)
            reference->SetName(UniqueLinkName(owner, choice->linkName, reference));
    });
    return done ? referenceOid : std::string();
}
