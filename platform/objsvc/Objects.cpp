/*
 * Implements the stored objects as thin views of the database: the methods work from m_oid and
 * read or write at the time of the call. A read by identifier that finds no object goes to Require
 * or ThrowMissing instead of giving a default value. Writes run inside Mutate, together with the
 * Note that announces the change. The FitsClass functions decide from the stored class name which
 * typed handle an object may have, and CreateObject, at the end, makes new objects.
 */
#include "platform/objsvc/Objects.h"

#include <algorithm>
#include <cctype>

#include "platform/base/CodeMarkers.h"
#include "platform/objsvc/Connections.h"
#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/Status.h"
#include "platform/objsvc/StoreAccess.h"
#include "platform/objsvc/VersionSystem.h"

using objsvc::IntField;
using objsvc::TextField;
using objsvc::detail::Db;
using objsvc::detail::Mutate;
using objsvc::detail::Note;
using objsvc::detail::Require;
namespace snap = objsvc::snapshot;

bool objsvc::detail::SameTextIgnoringCase(const std::string& a, const std::string& b)
{
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts are needed because tolower is undefined for negative char values other than EOF.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string CpoPObject::GetClassName() const
{
    return Require(objsvc::CurrentStore().ClassOf(m_oid.Value()), m_oid);
}

std::string CpoPObject::GetName() const
{
    return Require(Db().GetText(m_oid.Value(), TextField::Name), m_oid);
}

namespace {

// Stored code names links by identifier and shows them by name: a name
// holding a marker byte would make that code ambiguous (and an export that
// cannot be imported again).
void RequireStorableName(const std::string& name)
{
    if (codetext::HoldsMarkerByte(name))
        throw CObjectStoreException("the name holds one of the bytes 0xF0, 0xBA, 0xA4 or 0xBF, which mark links and "
                                    "questions in code");
}

}  // namespace

void CpoPObject::SetName(const std::string& name)
{
    // Checked ahead of Mutate, so a name that cannot be stored starts no change at all.
    RequireStorableName(name);
    Mutate([&] {
        Db().SetText(m_oid.Value(), TextField::Name, name);
        NoteModified();
    });
}

std::string CpoPObject::GetTypeName() const
{
    return Require(Db().GetText(m_oid.Value(), TextField::TypeName), m_oid);
}

void CpoPObject::SetTypeName(const std::string& typeName)
{
    Mutate([&] {
        Db().SetText(m_oid.Value(), TextField::TypeName, typeName);
        NoteModified();
    });
}

DWORD CpoPObject::GetAttributeFlags() const
{
    return static_cast<DWORD>(Require(Db().GetInt(m_oid.Value(), IntField::Flags), m_oid));
}

void CpoPObject::SetAttributeFlags(DWORD flags)
{
    Mutate([&] {
        Db().SetInt(m_oid.Value(), IntField::Flags, flags);
        NoteModified();
    });
}

BOOL CpoPObject::IsReadOnly() const
{
    return Require(Db().GetInt(m_oid.Value(), IntField::ReadOnly), m_oid) != 0 ? TRUE : FALSE;
}

void CpoPObject::SetReadOnly(bool readOnly)
{
    // Makes no read-only test, unlike SetCode: with one, the flag could not be cleared here once
    // it was set.
    Mutate([&] {
        Db().SetInt(m_oid.Value(), IntField::ReadOnly, readOnly ? 1 : 0);
        NoteModified();
    });
}

COidHandle<CpoPObject> CpoPObject::GetParent() const
{
    // A parent of 0 means there is none; the null handle it gives ends the walk in
    // GetEnclosingObject.
    const auto parent = Require(Db().GetInt(m_oid.Value(), IntField::Parent), m_oid);
    return COidHandle<CpoPObject>(COidStruct(static_cast<objsvc::OidValue>(parent)));
}

namespace {

// "STBlock" names the family of blocks that hold code: ST blocks and every
// kind of SEQ block (whose type names are "MON", "IND", ...). Any other type
// name matches only itself.
bool IsOfType(const CpoPObject& object, const std::string& typeName)
{
    if (object.GetTypeName() == typeName)
        return true;
    return typeName == kTypeSTBlock && object.GetClassName() == snap::kClassSEQ;
}

}  // namespace

// Climbs from the parent upwards, so the object itself is not tested. `depth` is the number of
// ancestors looked at: 1 tests the parent alone, 0 tests nothing. Finding none is also S_OK, so
// callers must look at whether `oid` is empty.
HRESULT CpoPObject::GetEnclosingObject(const std::string& typeName, std::string& oid, int depth) const
{
    oid.clear();
    COidHandle<CpoPObject> at = GetParent();
    for (int level = 0; level < depth && at.NotNull(); ++level) {
        if (IsOfType(*at, typeName)) {
            oid = at.Stringify();
            return S_OK;
        }
        at = at->GetParent();
    }
    return S_OK;
}

bool CpoPObject::HasCode() const
{
    return Require(Db().GetInt(m_oid.Value(), IntField::HasCode), m_oid) != 0;
}

std::string CpoPObject::GetCode() const
{
    return Require(Db().GetText(m_oid.Value(), TextField::Code), m_oid);
}

void CpoPObject::ReadCode(const std::function<char*(std::size_t size)>& room) const
{
    // `room` is told the size and returns where the bytes go, so the caller chooses the buffer. A
    // false answer is taken to mean that the object is missing.
    if (!Db().ReadText(m_oid.Value(), TextField::Code, room))
        objsvc::detail::ThrowMissing(m_oid);
}

void CpoPObject::SetCode(const std::string& code)
{
    Mutate([&] {
        // Tested inside Mutate, next to the write it guards, and thrown before the text or any
        // note is touched.
        if (IsReadOnly())
            throw CObjectStoreException("the object " + m_oid.Stringify() + " is read-only");
        Db().SetText(m_oid.Value(), TextField::Code, code);
        NoteModified();
        // The code of a template's code object is the template's code: its
        // links' holders hear of the template as changed.
        for (const objsvc::ConnectionRow& row : Db().ConnectionsAt(m_oid.Value(), kCnxTemplate)) {
            // This object may be either end of the row: with source 5, sink 9 and this object 9,
            // the far end is 5.
            const COidStruct far(row.source == m_oid.Value() ? row.sink : row.source);
            // The typed handle is null when the far object is not a template, so other kinds of
            // object at this point are passed over.
            if (COidHandle<CpoSTTemplate>(far).NotNull())
                Note(far, objsvc::kEventModified);
        }
    });
}

std::optional<std::string> CpoPObject::GetParameter(const std::string& name) const
{
    // NAME and TYPE are fields of the object, not rows of its parameters, so they are answered
    // before the parameter lookup.
    if (name == "NAME")
        return GetName();
    if (name == "TYPE")
        return GetTypeName();
    // Without this, a missing object would look like one whose parameter is not set; nullopt now
    // means only the latter.
    RequireExists();
    return Db().GetParameter(m_oid.Value(), name);
}

void CpoPObject::SetParameter(const std::string& name, const std::string& value)
{
    // Going through SetName keeps the marker byte check in force for names set as a parameter.
    if (name == "NAME")
        return SetName(value);
    if (name == "TYPE")
        return SetTypeName(value);
    Mutate([&] {
        RequireExists();
        Db().SetParameter(m_oid.Value(), name, value);
        NoteModified();
    });
}

HRESULT CpoPObject::GetConnections(const std::string& point, std::vector<COidHandle<CpoConnection>>& connections) const
{
    return GetConnectionParam(point).GetConnections(connections);
}

HRESULT CpoPObject::GetConnectedObjects(const std::string& point, std::vector<COidHandle<CpoPObject>>& objects) const
{
    objects.clear();
    RequireExists();
    // Objects follow the order of the connections and are not made unique: one joined twice at
    // this point appears twice.
    for (const objsvc::ConnectionRow& row : Db().ConnectionsAt(m_oid.Value(), point)) {
        const objsvc::OidValue far = row.source == m_oid.Value() ? row.sink : row.source;
        objects.emplace_back(COidStruct(far));
    }
    return objects.empty() ? OBJSVC_E_NOTFOUND : S_OK;
}

CpoConnectionParam CpoPObject::GetConnectionParam(const std::string& point) const
{
    // Nothing is looked up here; whether the object exists shows only when the result is used.
    return CpoConnectionParam(m_oid, point);
}

bool CpoPObject::IsVersionable() const
{
    const std::string objectClass = GetClassName();
    // Links and substitution questions are the two classes left out; any other class name counts
    // as versionable.
    return objectClass != snap::kClassSTReference && objectClass != snap::kClassQuestion;
}

CpoVersionInfo CpoPObject::GetVersionInfo() const
{
    RequireExists();
    return CpoVersionInfo(m_oid);
}

HRESULT CpoPObject::CanDelete() const
{
    // For a missing object this read goes to Require, whereas the end check of a connection
    // answers with a refusal.
    if (IsReadOnly())
        return OBJSVC_S_REFUSED;
    return objsvc::CheckNotLockedByOther(m_oid, "");
}

HRESULT CpoPObject::Delete()
{
    return Mutate([&]() -> HRESULT {
        const HRESULT allowed = CanDelete();
        if (allowed != S_OK)
            return allowed;
        // Noted while the row still exists; after DeleteObject nothing about the object could be
        // read any more.
        Note(m_oid, objsvc::kEventDeleted);
        Db().DeleteObject(m_oid.Value());
        return S_OK;
    });
}

// Used where the query that follows would give the same answer for a missing object as for an
// empty result.
void CpoPObject::RequireExists() const
{
    if (!objsvc::CurrentStore().ClassOf(m_oid.Value()))
        objsvc::detail::ThrowMissing(m_oid);
}

// The callers here invoke this inside their Mutate call, after the write, so that the note belongs
// to the same change.
void CpoPObject::NoteModified() const
{
    Note(m_oid, objsvc::kEventModified);
}

bool CpoST::FitsClass(const std::string& objectClass)
{
    return objectClass == snap::kClassSTCode || objectClass == snap::kClassSEQ;
}

// A code object is its own answer. Otherwise the first child of the code class is taken, and when
// there is none `exists` is 0 and the handle null.
COidHandle<CpoSTCode> CpoST::GetCodeObject(int& exists) const
{
    const std::string objectClass = GetClassName();
    if (objectClass == snap::kClassSTCode) {
        exists = 1;
        return COidHandle<CpoSTCode>(m_oid);
    }
    const std::vector<objsvc::OidValue> children = Db().Children(m_oid.Value(), snap::kClassSTCode);
    exists = children.empty() ? 0 : 1;
    return children.empty() ? COidHandle<CpoSTCode>() : COidHandle<CpoSTCode>(COidStruct(children.front()));
}

COidHandle<CpoSTCode> CpoST::GetNewCodeObject()
{
    int exists = 0;
    COidHandle<CpoSTCode> code = GetCodeObject(exists);
    // Creates only when needed: a second call returns the object made by the first.
    if (exists)
        return code;
    // The new object becomes a child of this one, which is how GetCodeObject finds it later. It
    // takes over the type name, and a block named "A" gets a code object named "A_CODE".
    const COidHandle<CpoPObject> made =
        objsvc::CreateObject(snap::kClassSTCode, GetTypeName(), GetName() + "_CODE", kFlagInstance,
                             COidHandleBase(m_oid));
    return COidHandle<CpoSTCode>(made);
}

HRESULT CpoST::GetFileParm(std::string& file, const std::string& name) const
{
    RequireExists();
    std::optional<std::string> bytes = Db().GetFileParameter(m_oid.Value(), name);
    // The object exists but has no such file; `file` keeps its old content.
    if (!bytes)
        return E_FAIL;
    file = std::move(*bytes);
    return S_OK;
}

HRESULT CpoST::SetFileParm(const std::string& file, const std::string& name)
{
    Mutate([&] {
        RequireExists();
        Db().SetFileParameter(m_oid.Value(), name, file);
        NoteModified();
    });
    // Reached only when nothing was thrown, since failures of the write leave as exceptions and
    // not as a status.
    return S_OK;
}

namespace {

// Shared by CpoST, CpoTextObject and CpoSTTemplate, whose color file is the same text field of the
// object.
HRESULT ReadColorFile(const COidStruct& oid, std::string& file)
{
    file = Require(Db().GetText(oid.Value(), TextField::ColorFile), oid);
    return S_OK;
}

HRESULT WriteColorFile(const COidStruct& oid, const std::string& file)
{
    Mutate([&] {
        Db().SetText(oid.Value(), TextField::ColorFile, file);
        Note(oid, objsvc::kEventModified);
    });
    return S_OK;
}

}  // namespace

HRESULT CpoST::GetSyntaxColorFile(std::string& file) const
{
    return ReadColorFile(m_oid, file);
}

HRESULT CpoST::SetSyntaxColorFile(const std::string& file)
{
    return WriteColorFile(m_oid, file);
}

bool CpoSTCode::FitsClass(const std::string& objectClass)
{
    return objectClass == snap::kClassSTCode;
}

bool CpoSEQ::FitsClass(const std::string& objectClass)
{
    return objectClass == snap::kClassSEQ;
}

bool CpoTextObject::FitsClass(const std::string& objectClass)
{
    return objectClass == snap::kClassTextObject;
}

COidHandle<CpoTextObject> CpoTextObject::GetTextHandle(const std::string& name)
{
    const std::vector<objsvc::OidValue> found = Db().FindByName(snap::kClassTextObject, name);
    // Names need not be unique here: the first match is taken, and no match gives a null handle.
    return found.empty() ? COidHandle<CpoTextObject>() : COidHandle<CpoTextObject>(COidStruct(found.front()));
}

HRESULT CpoTextObject::GetSyntaxColorFile(std::string& file) const
{
    return ReadColorFile(m_oid, file);
}

HRESULT CpoTextObject::SetSyntaxColorFile(const std::string& file)
{
    return WriteColorFile(m_oid, file);
}

bool CpoSTTemplate::FitsClass(const std::string& objectClass)
{
    return objectClass == snap::kClassSTTemplate;
}

std::int32_t CpoSTTemplate::GetVersion() const
{
    return static_cast<std::int32_t>(Require(Db().GetInt(m_oid.Value(), IntField::TemplateVersion), m_oid));
}

bool CpoSTTemplate::IsValid() const
{
    return Require(Db().GetInt(m_oid.Value(), IntField::TemplateValid), m_oid) != 0;
}

void CpoSTTemplate::SetTemplateInvalid()
{
    Mutate([&] {
        // Only the validity changes; the version stays until SetTemplateValid raises it.
        Db().SetInt(m_oid.Value(), IntField::TemplateValid, 0);
        NoteModified();
    });
}

void CpoSTTemplate::SetTemplateValid()
{
    Mutate([&] {
        // Read and raised inside one Mutate call. Each call counts, even on a template that is
        // valid already: version 3 becomes 4, then 5 when called again.
        Db().SetInt(m_oid.Value(), IntField::TemplateVersion, GetVersion() + 1);
        Db().SetInt(m_oid.Value(), IntField::TemplateValid, 1);
        NoteModified();
    });
}

HRESULT CpoSTTemplate::GetSyntaxColorFile(std::string& file) const
{
    return ReadColorFile(m_oid, file);
}

HRESULT CpoSTTemplate::SetSyntaxColorFile(const std::string& file)
{
    return WriteColorFile(m_oid, file);
}

bool CpoSubstitutionQuestion::FitsClass(const std::string& objectClass)
{
    return objectClass == snap::kClassQuestion;
}

namespace objsvc {

COidHandle<CpoPObject> CreateObject(const std::string& objectClass, const std::string& typeName,
                                    const std::string& name, DWORD flags, const COidHandleBase& parent)
{
    RequireStorableName(name);
    return detail::Mutate([&] {
        // A null parent handle is passed on as parent 0, which makes an object without a parent.
        NewObject object{objectClass, typeName, name, flags, parent.GetOid().Value(), false};
        // Only these two classes start out with code of their own. A SEQ block does not, because
        // its code belongs to a child object, which GetNewCodeObject creates.
        object.hasCode = objectClass == snapshot::kClassSTCode || objectClass == snapshot::kClassTextObject;
        const COidStruct oid(Db().CreateObject(object));
        // Must follow the creation, because the identifier to announce is known only from its
        // result.
        Note(oid, kEventCreated);
        return COidHandle<CpoPObject>(oid);
    });
}

}  // namespace objsvc
