// The template's substitution list: the questions offered by the context
// menu's "Substitution List..." submenu, numbered from 1 in the order of the
// template's "CNX_Substitutions" connections.
#include "quill/document/QuillDoc.h"

#include "platform/afx/Menu.h"
#include "platform/hostsvc/SubstitutionInterface.h"
#include "quill/document/DocSource.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"
#include "quill/resources/StringTable.h"

using quill::document::kDocSource;

// Refills the two parallel lists that GetSubstitutionEntry reads, then appends a separator and the
// submenu to the caller's menu. A null template handle skips the query and gives an empty submenu.
void CQuillDoc::BuildSubstitutionMenu(CMenu* menu)
{
    if (menu == nullptr)
        return;
    COidHandleBase templ;
    if (templ.DeStringify(m_templateOid) == E_FAIL) {
        quill::ReportMessage(QUILL_HERE(kDocSource), quill::IDS_DATABASE_ACTION_FAILED);
        return;
    }
    // Slot 0 is an empty placeholder, so a question's index equals its menu item id: the first one
    // pushed makes the size 2 and gets id 2 - 1 = 1.
    m_substitutionNames.assign(1, std::string());
    m_substitutionOids.assign(1, std::string());
    std::vector<hostsvc::SubstitutionEntry> questions;
    quill::RunTransaction("RefreshControl", objsvc::TransMode::Read, QUILL_HERE(kDocSource), [&](CTransToken&) {
        questions = templ.IsNull() ? std::vector<hostsvc::SubstitutionEntry>() : hostsvc::ListSubstitutes(templ);
    });
    CMenu popup;
    popup.CreatePopupMenu();
    for (const hostsvc::SubstitutionEntry& question : questions) {
        m_substitutionNames.push_back(question.name);
        m_substitutionOids.push_back(question.oid);
        popup.AppendMenu(MF_STRING, m_substitutionNames.size() - 1, question.name.c_str());
    }
    menu->AppendMenu(MF_SEPARATOR);
    // Detach passes the handle on to the parent menu; otherwise the destructor of popup would
    // destroy the submenu while the parent still refers to it.
    menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()),
                     quill::LoadString(quill::IDS_SUBSTITUTION_LIST).c_str());
}

HRESULT CQuillDoc::GetSubstitutionEntry(std::size_t index, std::string& oid, std::string& name) const
{
    // Both lists grow together, so one bound covers both. Index 0 passes and yields two empty
    // strings; on E_FAIL the outputs stay untouched.
    if (index >= m_substitutionOids.size())
        return E_FAIL;
    oid = m_substitutionOids[index];
    name = m_substitutionNames[index];
    return S_OK;
}
