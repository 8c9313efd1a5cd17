// Remembering and restoring links changed by Modify Template Reference.
#include "quill/links/ModifiedLinks.h"

#include "platform/objsvc/Objects.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"

#include <algorithm>

namespace quill::links {
namespace {

// Passed to QUILL_HERE as the source name for the messages of both transactions below.
constexpr const char* kSource = "CtrlTRL";

} // namespace

bool ModifiedLinks::Remember(const std::string& oid)
{
    // RestoreAll writes the entries in order, so a second entry for the same oid would put back
    // the state after the first change instead of the one before it.
    if (std::any_of(m_originals.begin(), m_originals.end(), [&](const LinkOriginal& o) { return o.oid == oid; }))
        return true;
    COidHandle<CpoSTReference> reference;
    if (FAILED(reference.DeStringify(oid)))
        return false;
    LinkOriginal original{oid, {}, {}, 0};
    // The copy is filled inside the read transaction and joins the list only when the transaction
    // succeeds. After a failure nothing is remembered, so a later call for the same oid reads it
    // again.
    bool done = RunTransaction("ModifyLink", objsvc::TransMode::Read, IDS_READ_REFERENCE_FAILED, QUILL_HERE(kSource),
                               [&](CTransToken&) {
                                   original.name = reference->GetName();
                                   original.answers = reference->GetAnswers();
                                   original.templateVersion = reference->GetTemplateVersion();
                               });
    if (done)
        m_originals.push_back(std::move(original));
    return done;
}

void ModifiedLinks::RestoreAll()
{
    if (m_originals.empty())
        return;
    RunTransaction("RestoreModifiedLinks", objsvc::TransMode::Write, IDS_DATABASE_ACTION_FAILED, QUILL_HERE(kSource),
                   [&](CTransToken&) {
                       for (const LinkOriginal& original : m_originals) {
                           COidHandle<CpoSTReference> reference;
                           reference.DeStringify(original.oid);
                           // A link whose oid no longer gives an object is passed over, so the
                           // remaining links still get their state back.
                           if (reference.IsNull())
                               continue;
                           reference->SetName(original.name);
                           reference->SetAnswers(original.answers);
                           reference->SetTemplateVersion(original.templateVersion);
                       }
                   });
    // Runs whatever the transaction returned, so a second call finds an empty list and does
    // nothing.
    m_originals.clear();
}

} // namespace quill::links
