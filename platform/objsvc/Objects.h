// The typed configuration objects. Each class is a view of one stored object
// through its identifier; a COidHandle<T> carries one (Oid.h). Every call
// works on the current store and throws CObjectStoreException when the
// object is missing or the store fails (CDeadlockException when busy); run
// calls inside RunTransaction.
//
// Data model:
//  - every object has a class (snapshot::kClass...), a type name, a name
//    (parameter "NAME"), attribute flags (kFlagInstance), a read-only state,
//    an enclosing object (parent), code text, a syntax colour file, text
//    parameters and file parameters;
//  - a SEQ block's code object is its child of class STCode;
//  - an ST template's code is its own code text, or else the code of the ST
//    code object connected to it under "CNX_STTemplate";
//  - a reference names its template, the template version it was made with
//    and its answers; question markers in template code hold question
//    identifiers, links hold stored link records.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/objsvc/Oid.h"
#include "platform/objsvc/snapshot/Snapshot.h"

class CpoConnection;
class CpoConnectionParam;
class CpoVersionInfo;
class CpoSTCode;
class CpoSTTemplate;
class CpoSTReference;

// Attribute flag: the object is an instance (clear: a definition).
inline constexpr DWORD kFlagInstance = 2;

// Connection point names.
inline constexpr const char* kTypeSTBlock = "STBlock";                          // ST and SEQ blocks
inline constexpr const char* kCnxTemplate = "CNX_STTemplate";                     // code object -> its template
inline constexpr const char* kCnxReferences = "CNX_STReferences";                 // code object -> its links
inline constexpr const char* kCnxQuestions = "CNX_STSubstitutionQuestions";       // code object -> questions used
inline constexpr const char* kCnxCode = "CNX_STCode";                             // the far end of the three above
inline constexpr const char* kCnxSubstitutions = "CNX_Substitutions";             // template -> its questions

class CpoPObject {
public:
    static bool FitsClass(const std::string&) { return true; }

    void SetOid(const COidStruct& oid) { m_oid = oid; }
    const COidStruct& GetOid() const { return m_oid; }
    std::string GetOidString() const { return m_oid.Stringify(); }

    std::string GetClassName() const;
    std::string GetName() const;
    void SetName(const std::string& name);
    std::string GetTypeName() const;
    void SetTypeName(const std::string& typeName);
    DWORD GetAttributeFlags() const;
    void SetAttributeFlags(DWORD flags);
    bool IsInstance() const { return (GetAttributeFlags() & kFlagInstance) != 0; }
    BOOL IsReadOnly() const;
    void SetReadOnly(bool readOnly);

    // The enclosing object; null at the top.
    COidHandle<CpoPObject> GetParent() const;
    // The nearest enclosing object of `typeName`, at most `depth` levels up:
    // its identifier string into `oid`, empty when there is none. SEQ blocks
    // answer to "STBlock" as well as to their own type name.
    HRESULT GetEnclosingObject(const std::string& typeName, std::string& oid, int depth) const;

    // Code text (single-byte, any bytes).
    bool HasCode() const;
    std::string GetCode() const;
    // The code written where `room` answers for its size, so that a long
    // text is read once, into the memory that keeps it.
    void ReadCode(const std::function<char*(std::size_t size)>& room) const;
    void SetCode(const std::string& code);

    // Text parameters; "NAME" and "TYPE" are the name and the type name.
    std::optional<std::string> GetParameter(const std::string& name) const;
    void SetParameter(const std::string& name, const std::string& value);

    // Connections whose end at this object is the point `point` (names
    // compared without regard to case), in creation order. OBJSVC_E_NOTFOUND
    // and an empty list when there is none.
    HRESULT GetConnections(const std::string& point, std::vector<COidHandle<CpoConnection>>& connections) const;
    // The objects at the far ends of those connections.
    HRESULT GetConnectedObjects(const std::string& point, std::vector<COidHandle<CpoPObject>>& objects) const;
    CpoConnectionParam GetConnectionParam(const std::string& point) const;

    bool IsVersionable() const;
    CpoVersionInfo GetVersionInfo() const;

    // The deletion test: S_OK when the object may be deleted now, else
    // OBJSVC_S_REFUSED (read-only, or locked by an owner of another
    // connection; this connection's own editors lock it for themselves and
    // take the lock with CVersionSystem::LockObject first).
    HRESULT CanDelete() const;
    // Deletes the object with its parameters, connections and locks; its
    // children lose their parent. OBJSVC_S_REFUSED as CanDelete.
    HRESULT Delete();

protected:
    void RequireExists() const;
    // Records that this object changed.
    void NoteModified() const;

    COidStruct m_oid;
};

// A block that holds Structured Text: an ST code object or a SEQ block.
class CpoST : public CpoPObject {
public:
    static bool FitsClass(const std::string& objectClass);

    // The code object: an ST code object is its own; a SEQ block's is its
    // ST code child. `exists` is 0 (and the handle null) when there is none yet.
    COidHandle<CpoSTCode> GetCodeObject(int& exists) const;
    // Creates a SEQ block's code object (or answers the one it has).
    COidHandle<CpoSTCode> GetNewCodeObject();

    // Named file parameters: their bytes into `file`. E_FAIL when there is none.
    HRESULT GetFileParm(std::string& file, const std::string& name) const;
    HRESULT SetFileParm(const std::string& file, const std::string& name);

    // The syntax colour file; empty when none is stored.
    HRESULT GetSyntaxColorFile(std::string& file) const;
    HRESULT SetSyntaxColorFile(const std::string& file);
};

class CpoSTCode : public CpoST {
public:
    static bool FitsClass(const std::string& objectClass);
};

class CpoSEQ : public CpoST {
public:
    static bool FitsClass(const std::string& objectClass);
};

class CpoTextObject : public CpoPObject {
public:
    static bool FitsClass(const std::string& objectClass);

    // The text object named `name` (the first made, when several share it);
    // null when there is none.
    static COidHandle<CpoTextObject> GetTextHandle(const std::string& name);

    HRESULT GetSyntaxColorFile(std::string& file) const;
    HRESULT SetSyntaxColorFile(const std::string& file);
};

class CpoSTTemplate : public CpoPObject {
public:
    static bool FitsClass(const std::string& objectClass);

    // The template's code in stored form (question markers hold identifiers).
    std::string GetTemplateCode() const;
    std::int32_t GetVersion() const;
    bool IsValid() const;
    // Marks the template as changed: it must be validated again.
    void SetTemplateInvalid();
    // Validates the template: it becomes valid with the next version number,
    // so that references made with an older version are told apart.
    void SetTemplateValid();

    HRESULT GetSyntaxColorFile(std::string& file) const;
    HRESULT SetSyntaxColorFile(const std::string& file);
    // The references made from this template, in identifier order.
    std::vector<COidHandle<CpoSTReference>> GetReferences() const;
};

class CpoSubstitutionQuestion : public CpoPObject {
public:
    static bool FitsClass(const std::string& objectClass);
    // The question's "TYPE": "ST Control Question", "ST Substitution Question", ...
    std::string GetQuestionType() const { return GetTypeName(); }
    // The references that hold an answer to this question, in identifier order.
    std::vector<COidHandle<CpoSTReference>> GetAnsweringReferences() const;
};

// A template reference link.
class CpoSTReference : public CpoPObject {
public:
    static bool FitsClass(const std::string& objectClass);

    COidHandle<CpoSTTemplate> GetTemplate() const;
    void SetTemplate(const COidHandleBase& templ);
    // The template version the reference was made with.
    std::int32_t GetTemplateVersion() const;
    void SetTemplateVersion(std::int32_t version);
    std::vector<objsvc::snapshot::Answer> GetAnswers() const;
    void SetAnswers(const std::vector<objsvc::snapshot::Answer>& answers);

    // The template's code with every question marker replaced by its answer
    // and every link in it expanded in turn, with the answers given for the
    // questions reached through it. A cycle of templates throws.
    std::string Expand(bool flag) const;
    // A copy of this reference (template, version, answers, name) connected
    // to `codeObject` under "CNX_STReferences".
    COidHandle<CpoSTReference> Copy(const COidHandleBase& codeObject) const;
    // 1 when the template exists and is valid, else 0; `flag` asks also that
    // the template has code.
    int IsTemplateValid(bool flag) const;
    // 1 when the reference was made with the template's current version, else 0.
    int IsVersionSame() const;
    // The question record stream: per question, its identifier, 0xBF, the
    // answer (empty: raised), 0xBF, the path of nested reference
    // identifiers, line feed; the template's own questions first, then those
    // of each nested link in text order.
    std::string GetQuestionRecords(const std::string& editorName, bool flag) const;
};

// Creating objects: what the host's wizards and tools do.
namespace objsvc {

COidHandle<CpoPObject> CreateObject(const std::string& objectClass, const std::string& typeName,
                                    const std::string& name, DWORD flags, const COidHandleBase& parent);
// A reference to `templ` at its current version, connected to `codeObject`
// under "CNX_STReferences".
COidHandle<CpoSTReference> CreateReference(const COidHandleBase& templ, const COidHandleBase& codeObject,
                                           const std::string& name,
                                           const std::vector<snapshot::Answer>& answers);
// Reads at once, inside the transaction in progress, what showing the
// references named in `oids` (identifier strings; others are passed over)
// will read: their own data, their templates', and so on for the references
// nested in those templates. A few statements a level of nesting, whatever
// the number of references; the reads that follow in the transaction are
// answered without a statement.
void ReadReferencesAhead(const std::vector<std::string>& oids);
// The same for the objects' own names, types, flags and templates alone,
// and with `connections` their connections and the objects at the far ends.
void ReadObjectsAhead(const std::vector<COidStruct>& objects, bool connections = false);

}  // namespace objsvc
