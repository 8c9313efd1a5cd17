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
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string CpoPObject::GetClassName() const
{
    return Require(objsvc::CurrentStore().ClassOf(oid_.Value()), oid_);
}

std::string CpoPObject::GetName() const
{
    return Require(Db().GetText(oid_.Value(), TextField::Name), oid_);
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
    RequireStorableName(name);
    Mutate([&] {
        Db().SetText(oid_.Value(), TextField::Name, name);
        NoteModified();
    });
}

std::string CpoPObject::GetTypeName() const
{
    return Require(Db().GetText(oid_.Value(), TextField::TypeName), oid_);
}

void CpoPObject::SetTypeName(const std::string& typeName)
{
    Mutate([&] {
        Db().SetText(oid_.Value(), TextField::TypeName, typeName);
        NoteModified();
    });
}

DWORD CpoPObject::GetAttributeFlags() const
{
    return static_cast<DWORD>(Require(Db().GetInt(oid_.Value(), IntField::Flags), oid_));
}

void CpoPObject::SetAttributeFlags(DWORD flags)
{
    Mutate([&] {
        Db().SetInt(oid_.Value(), IntField::Flags, flags);
        NoteModified();
    });
}

BOOL CpoPObject::IsReadOnly() const
{
    return Require(Db().GetInt(oid_.Value(), IntField::ReadOnly), oid_) != 0 ? TRUE : FALSE;
}

void CpoPObject::SetReadOnly(bool readOnly)
{
    Mutate([&] {
        Db().SetInt(oid_.Value(), IntField::ReadOnly, readOnly ? 1 : 0);
        NoteModified();
    });
}

COidHandle<CpoPObject> CpoPObject::GetParent() const
{
    const auto parent = Require(Db().GetInt(oid_.Value(), IntField::Parent), oid_);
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
    return Require(Db().GetInt(oid_.Value(), IntField::HasCode), oid_) != 0;
}

std::string CpoPObject::GetCode() const
{
    return Require(Db().GetText(oid_.Value(), TextField::Code), oid_);
}

void CpoPObject::SetCode(const std::string& code)
{
    Mutate([&] {
        if (IsReadOnly())
            throw CObjectStoreException("the object " + oid_.Stringify() + " is read-only");
        Db().SetText(oid_.Value(), TextField::Code, code);
        NoteModified();
        // The code of a template's code object is the template's code: its
        // links' holders hear of the template as changed.
        for (const objsvc::ConnectionRow& row : Db().ConnectionsAt(oid_.Value(), kCnxTemplate)) {
            const COidStruct far(row.source == oid_.Value() ? row.sink : row.source);
            if (COidHandle<CpoSTTemplate>(far).NotNull())
                Note(far, objsvc::kEventModified);
        }
    });
}

std::optional<std::string> CpoPObject::GetParameter(const std::string& name) const
{
    if (name == "NAME")
        return GetName();
    if (name == "TYPE")
        return GetTypeName();
    RequireExists();
    return Db().GetParameter(oid_.Value(), name);
}

void CpoPObject::SetParameter(const std::string& name, const std::string& value)
{
    if (name == "NAME")
        return SetName(value);
    if (name == "TYPE")
        return SetTypeName(value);
    Mutate([&] {
        RequireExists();
        Db().SetParameter(oid_.Value(), name, value);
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
    for (const objsvc::ConnectionRow& row : Db().ConnectionsAt(oid_.Value(), point)) {
        const objsvc::OidValue far = row.source == oid_.Value() ? row.sink : row.source;
        objects.emplace_back(COidStruct(far));
    }
    return objects.empty() ? OBJSVC_E_NOTFOUND : S_OK;
}

CpoConnectionParam CpoPObject::GetConnectionParam(const std::string& point) const
{
    return CpoConnectionParam(oid_, point);
}

bool CpoPObject::IsVersionable() const
{
    const std::string objectClass = GetClassName();
    return objectClass != snap::kClassSTReference && objectClass != snap::kClassQuestion;
}

CpoVersionInfo CpoPObject::GetVersionInfo() const
{
    RequireExists();
    return CpoVersionInfo(oid_);
}

HRESULT CpoPObject::CanDelete() const
{
    if (IsReadOnly())
        return OBJSVC_S_REFUSED;
    return objsvc::CheckNotLockedByOther(oid_, "");
}

HRESULT CpoPObject::Delete()
{
    return Mutate([&]() -> HRESULT {
        const HRESULT allowed = CanDelete();
        if (allowed != S_OK)
            return allowed;
        Note(oid_, objsvc::kEventDeleted);
        Db().DeleteObject(oid_.Value());
        return S_OK;
    });
}

void CpoPObject::RequireExists() const
{
    if (!objsvc::CurrentStore().ClassOf(oid_.Value()))
        objsvc::detail::ThrowMissing(oid_);
}

void CpoPObject::NoteModified() const
{
    Note(oid_, objsvc::kEventModified);
}

bool CpoST::FitsClass(const std::string& objectClass)
{
    return objectClass == snap::kClassSTCode || objectClass == snap::kClassSEQ;
}

COidHandle<CpoSTCode> CpoST::GetCodeObject(int& exists) const
{
    const std::string objectClass = GetClassName();
    if (objectClass == snap::kClassSTCode) {
        exists = 1;
        return COidHandle<CpoSTCode>(oid_);
    }
    const std::vector<objsvc::OidValue> children = Db().Children(oid_.Value(), snap::kClassSTCode);
    exists = children.empty() ? 0 : 1;
    return children.empty() ? COidHandle<CpoSTCode>() : COidHandle<CpoSTCode>(COidStruct(children.front()));
}

COidHandle<CpoSTCode> CpoST::GetNewCodeObject()
{
    int exists = 0;
    COidHandle<CpoSTCode> code = GetCodeObject(exists);
    if (exists)
        return code;
    const COidHandle<CpoPObject> made =
        objsvc::CreateObject(snap::kClassSTCode, GetTypeName(), GetName() + "_CODE", kFlagInstance,
                             COidHandleBase(oid_));
    return COidHandle<CpoSTCode>(made);
}

HRESULT CpoST::GetFileParm(std::string& file, const std::string& name) const
{
    RequireExists();
    std::optional<std::string> bytes = Db().GetFileParameter(oid_.Value(), name);
    if (!bytes)
        return E_FAIL;
    file = std::move(*bytes);
    return S_OK;
}

HRESULT CpoST::SetFileParm(const std::string& file, const std::string& name)
{
    Mutate([&] {
        RequireExists();
        Db().SetFileParameter(oid_.Value(), name, file);
        NoteModified();
    });
    return S_OK;
}

namespace {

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
    return ReadColorFile(oid_, file);
}

HRESULT CpoST::SetSyntaxColorFile(const std::string& file)
{
    return WriteColorFile(oid_, file);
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
    return found.empty() ? COidHandle<CpoTextObject>() : COidHandle<CpoTextObject>(COidStruct(found.front()));
}

HRESULT CpoTextObject::GetSyntaxColorFile(std::string& file) const
{
    return ReadColorFile(oid_, file);
}

HRESULT CpoTextObject::SetSyntaxColorFile(const std::string& file)
{
    return WriteColorFile(oid_, file);
}

bool CpoSTTemplate::FitsClass(const std::string& objectClass)
{
    return objectClass == snap::kClassSTTemplate;
}

std::int32_t CpoSTTemplate::GetVersion() const
{
    return static_cast<std::int32_t>(Require(Db().GetInt(oid_.Value(), IntField::TemplateVersion), oid_));
}

bool CpoSTTemplate::IsValid() const
{
    return Require(Db().GetInt(oid_.Value(), IntField::TemplateValid), oid_) != 0;
}

void CpoSTTemplate::SetTemplateInvalid()
{
    Mutate([&] {
        Db().SetInt(oid_.Value(), IntField::TemplateValid, 0);
        NoteModified();
    });
}

void CpoSTTemplate::SetTemplateValid()
{
    Mutate([&] {
        Db().SetInt(oid_.Value(), IntField::TemplateVersion, GetVersion() + 1);
        Db().SetInt(oid_.Value(), IntField::TemplateValid, 1);
        NoteModified();
    });
}

HRESULT CpoSTTemplate::GetSyntaxColorFile(std::string& file) const
{
    return ReadColorFile(oid_, file);
}

HRESULT CpoSTTemplate::SetSyntaxColorFile(const std::string& file)
{
    return WriteColorFile(oid_, file);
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
        NewObject object{objectClass, typeName, name, flags, parent.GetOid().Value(), false};
        object.hasCode = objectClass == snapshot::kClassSTCode || objectClass == snapshot::kClassTextObject;
        const COidStruct oid(Db().CreateObject(object));
        Note(oid, kEventCreated);
        return COidHandle<CpoPObject>(oid);
    });
}

}  // namespace objsvc
