// Opening an object: finding the code object and the kind, loading the text
// with the load-time conversions, and naming the window.
#include "quill/document/QuillDoc.h"

#include "platform/base/CodeMarkers.h"
#include "platform/corvo/CorvoEdit.h"
#include "platform/objsvc/Connections.h"
#include "platform/objsvc/Parameters.h"
#include "platform/objsvc/Status.h"
#include "platform/objsvc/Store.h"
#include "quill/document/DocSource.h"
#include "quill/document/SEQHeader.h"
#include "quill/editing/QuillView.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"
#include "quill/resources/StringTable.h"

#include <array>
#include <algorithm>

using quill::document::kDocSource;

namespace {

constexpr std::array kSEQBlockTypes = {"IND", "MON", "EXC", "DEP"};
constexpr const char* kSEQTemplateType = "SEQ_TMPL";
// The enclosing-object query: ST blocks (SEQ blocks among them), at most 99
// levels up.
constexpr const char* kSTBlockType = "STBlock";
constexpr int kEnclosingDepth = 99;

bool IsSEQBlockType(const std::string& type)
{
    return std::find(kSEQBlockTypes.begin(), kSEQBlockTypes.end(), type) != kSEQBlockTypes.end();
}

// The text after the last backslash of a host path, or the whole path.
std::string LastPathComponent(const std::string& path)
{
    std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The "NAME" parameter of `object` through its parameter facade; empty when
// it has none.
std::string CQuillDoc::ReadObjectName(const COidHandleBase& object)
{
    std::unique_ptr<CParameterFacadeCollection> pfc = GetPFCManager()->GetPFC(object, 0);
    CParameterFacade* name = pfc->Lookup("NAME", 2, 0xFFFF, 4, 0x800);
    std::string value = name != nullptr ? name->GetTextValue() : std::string();
    pfc->Release();
    return value;
}

BOOL CQuillDoc::OnOpenDocument(const char* lpszPathName)
{
    const std::string identifier = LastPathComponent(lpszPathName != nullptr ? lpszPathName : "");
    m_objectOid = identifier;
    if (!identifier.empty()) {
        COidHandle<CpoPObject> handle;
        if (handle.DeStringify(identifier) == E_FAIL) {
            quill::ReportMessage(QUILL_HERE(kDocSource), quill::IDS_DATABASE_ACTION_FAILED);
            return FALSE;
        }
        bool definition = false;
        bool done = quill::RunTransaction("CastCpoSEQ", objsvc::TransMode::Read, quill::IDS_OPEN_DOCUMENT_FAILED,
                                          QUILL_HERE(kDocSource), [&](CTransToken&) {
                                              COidHandle<CpoPObject> opened = handle;
                                              definition = !ReadOpenedObject(opened);
                                              m_codeObject = opened;
                                          });
        if (!done || definition)
            return FALSE;
        if (!m_objectOid.empty())
            m_templateOid = GetSTCodeType(m_codeObject, kCnxTemplate);
    }
    SendObjectKind();
    return OnNewDocument();
}

// The body of the opening transaction: the template flag, and the code
// object of what was opened. False (after message 200) for a definition,
// which this editor does not open.
bool CQuillDoc::ReadOpenedObject(COidHandle<CpoPObject>& handle)
{
    std::vector<COidHandle<CpoConnection>> templates;
    if (handle->GetConnections(kCnxTemplate, templates) != OBJSVC_E_NOTFOUND && !templates.empty())
        m_templateCode = 1;
    if (COidHandle<CpoSTCode> code(handle); code.NotNull()) {
        m_holdsCode = true;
        if (code->IsInstance())
            return true;
        quill::ReportMessage(QUILL_HERE(kDocSource), quill::IDS_DEFINITION_OBJECT);
        return false;
    }
    if (COidHandle<CpoSEQ> block(handle); block.NotNull()) {
        m_seqBlockOid = block.Stringify();
        m_seqBlock = handle;
        handle = block->GetCodeObject(m_codeObjectExists);
        m_seqBlockName = block->GetName();
        m_objectOid = handle.Stringify();
        m_holdsCode = true;
        return true;
    }
    if (COidHandle<CpoTextObject> text(handle); text.NotNull()) {
        if (!text->IsInstance()) {
            quill::ReportMessage(QUILL_HERE(kDocSource), quill::IDS_DEFINITION_OBJECT);
            return false;
        }
        m_textObjectOid = m_objectOid;
        m_holdsCode = true;
    }
    return true;
}

// Tells the view the kind (when there is one) and sets the model's flags.
void CQuillDoc::SendObjectKind(CQuillView* view)
{
    int kind = kKindSTCode;
    std::string oid;
    if (!m_templateOid.empty()) {
        kind = kKindSTTemplate;
        oid = m_templateOid;
        m_model->SetQuestionMarkerFlag(1);
        m_model->SetLinkColourFlag(1);
    } else if (!m_textObjectOid.empty()) {
        kind = kKindTextObject;
        oid = m_textObjectOid;
    } else if (!m_seqBlockOid.empty()) {
        kind = kKindSEQBlock;
        oid = m_seqBlockOid;
        m_model->SetLinkColourFlag(1);
    }
    if (view == nullptr)
        view = GetCodeView();
    if (kind != kKindSTCode && view != nullptr)
        view->SetObjectKind(kind, oid);
    m_model->SetSyntaxColoring(kind != kKindTextObject);
}

BOOL CQuillDoc::OnNewDocument()
{
    m_model->Init();
    // A text without a link start byte has no stored record to tidy or show,
    // so the load-time conversions need not read it again.
    bool holdsLinks = true;
    bool loaded = false;
    std::string text;
    if (!m_objectOid.empty() && m_codeObject.DeStringify(m_objectOid) != E_FAIL) {
        loaded = quill::RunTransaction(
            "CQuillDocOnNewDocument", objsvc::TransMode::Read, quill::IDS_OPEN_DOCUMENT_FAILED,
            QUILL_HERE(kDocSource), [&](CTransToken&) {
                text.clear();
                if (m_codeObject.NotNull()) {
                    m_codeObjectName = m_codeObject->GetName();
                    ReadStoredText(text);
                }
                const std::string_view stored = ConvertsOnSave() ? std::string_view(text) : m_model->ViewEditText();
                holdsLinks = stored.find(codetext::kLinkStart) != std::string::npos;
                m_storedHash = StoredTextHash(stored);
                // A block without code, stored or not yet made, is shown
                // with its header, where the user writes below.
                if (!m_seqBlockOid.empty() && (m_codeObjectExists == 0 || text.empty()))
                    text = quill::document::SEQHeaderLine(m_seqBlockName);
                CCorvoDoc::SetReadOnly(ReadOnlyDecider());
            });
        if (!loaded)
            return FALSE;
        BecomeReadOnlyWithStore();
    }
    // A text object holds no links: its text is kept byte for byte. The
    // shown text is made from the stored one before the model takes it, so
    // that the model is loaded once.
    if (ConvertsOnSave() && holdsLinks)
        text = ShownFromStored(std::move(text));
    // The model takes the text over; the links are then read from its text.
    if (loaded && ConvertsOnSave())
        m_model->SetEditText(std::move(text));
    if (ConvertsOnSave()) {
        if (!IsReadOnly())
            UpdateTRLs(holdsLinks ? m_model->ViewEditText() : std::string_view());
        NamesOids(false);
    }
    RefreshObjectNames();
    SetModifiedFlag(FALSE);
    m_loaded = 1;
    return TRUE;
}

// Reads the stored code: a text object's straight into the model, which
// shows it byte for byte; other code into `text`, to be converted first.
void CQuillDoc::ReadStoredText(std::string& text)
{
    if (ConvertsOnSave()) {
        CCorvoEdit::ReadFile(m_codeObject, text);
        return;
    }
    m_model->ReadEditText([&](const secedit::TextStore::Room& room) { m_codeObject->ReadCode(room); });
}

// The object whose rights and state decide whether the document is
// read-only: the one the view was told about, or for ST code (which the view
// is told nothing about) the code object itself, so that a read-only ST code
// object is not offered for editing.
COidHandle<CpoPObject> CQuillDoc::ReadOnlyDecider() const
{
    COidHandle<CpoPObject> object;
    CQuillView* view = GetCodeView();
    if (view != nullptr && !view->GetObjectOid().empty())
        object.DeStringify(view->GetObjectOid());
    else if (m_textObjectOid.empty() && m_seqBlockOid.empty() && m_templateOid.empty())
        object = m_codeObject;
    return object;
}

// A database the user may not write (a file without the write permission, a
// server's login without the right to write) opens every document read-only,
// as a missing Write right does; the user is told once for the database.
void CQuillDoc::BecomeReadOnlyWithStore()
{
    objsvc::Store& store = objsvc::CurrentStore();
    if (!store.IsReadOnly())
        return;
    CCorvoDoc::SetReadOnly(true);
    if (!store.TakeReadOnlyNotice())
        return;
    // On a server it is the login that may only read.
    const std::string login = store.Db().Login();
    const std::string& shown = store.Location().Shown();
    if (login.empty())
        quill::ReportText(QUILL_HERE(kDocSource), quill::LoadString(quill::IDS_DATABASE_READ_ONLY) + shown);
    else
        quill::ReportText(QUILL_HERE(kDocSource),
                          quill::LoadString(quill::IDS_LOGIN_READ_ONLY) + login + " on " + shown);
}

void CQuillDoc::RefreshObjectNames()
{
    COidBase oid;
    if (!m_objectOid.empty() && oid.DeStringify(m_objectOid) == E_FAIL)
        quill::ReportMessage(QUILL_HERE(kDocSource), quill::IDS_DATABASE_ACTION_FAILED);
    quill::RunTransaction("RefreshObjectNames", objsvc::TransMode::Read, QUILL_HERE(kDocSource), [&](CTransToken&) {
        if (oid.NotNull())
            m_codeObjectName = ReadObjectName(COidHandleBase(oid));
        if (m_seqBlock.NotNull())
            m_seqBlockName = ReadObjectName(m_seqBlock);
    });
    SetTitle(nullptr);
    m_model->SetReadOnly(IsReadOnly());
}

std::string CQuillDoc::GetSTCodeType(const COidHandleBase& object, const std::string& connection)
{
    std::string oid;
    if (object.IsNull())
        return oid;
    quill::RunTransaction("CQuillDocGetSTCodeType", objsvc::TransMode::Read, QUILL_HERE(kDocSource),
                          [&](CTransToken&) {
                              oid.clear();
                              std::vector<COidHandle<CpoPObject>> connected;
                              if (SUCCEEDED(COidHandle<CpoPObject>(object)->GetConnectedObjects(connection, connected))
                                  && !connected.empty())
                                  oid = connected.front().Stringify();
                          });
    return oid;
}

std::string CQuillDoc::GetParentType(const COidHandleBase& object)
{
    std::string type;
    if (object.IsNull())
        return type;
    quill::RunTransaction("GetParentType", objsvc::TransMode::Read, QUILL_HERE(kDocSource), [&](CTransToken&) {
        type.clear();
        std::string block;
        COidHandle<CpoPObject>(object)->GetEnclosingObject(kSTBlockType, block, kEnclosingDepth);
        if (!block.empty()) {
            COidHandle<CpoPObject> enclosing;
            enclosing.DeStringify(block);
            type = enclosing->GetTypeName();
            return;
        }
        std::vector<COidHandle<CpoPObject>> templates;
        if (SUCCEEDED(COidHandle<CpoPObject>(object)->GetConnectedObjects(kCnxTemplate, templates))
            && !templates.empty())
            type = templates.front()->GetTypeName();
    });
    return type;
}

// The title: the code object's name (a SEQ block's own name for the code of
// a SEQ block opened as such), " SEQL" for SEQ code, then " Code". A SEQ
// block without a code object yet is named and typed by the block itself.
void CQuillDoc::SetTitle(const char*)
{
    std::string name;
    std::string suffix;
    std::string type;
    if (m_codeObject.NotNull()) {
        name = m_codeObjectName;
        type = GetParentType(m_codeObject);
    } else if (m_seqBlock.NotNull()) {
        quill::RunTransaction("GetParentType", objsvc::TransMode::Read, QUILL_HERE(kDocSource),
                              [&](CTransToken&) { type = m_seqBlock->GetTypeName(); });
    }
    if (IsSEQBlockType(type) || type == kSEQTemplateType)
        suffix = " SEQL";
    if (IsSEQBlockType(type) && !m_seqBlockName.empty())
        name = m_seqBlockName;
    CCorvoDoc::SetTitle((name + suffix + " Code").c_str());
}

void CQuillDoc::SetPathTitle(const std::string& path)
{
    m_pathTitle = path;
    if (std::size_t slash = path.rfind('\\'); slash != std::string::npos && slash + 1 < path.size())
        m_pathTitle = path.substr(slash + 1);
    CCorvoDoc::SetTitle(m_pathTitle.c_str());
}
