// The small COM vocabulary the host and its editors speak: GUIDs, IUnknown,
// IClassFactory, reference counting and wide system strings (BSTR).
#pragma once

#include "platform/base/WinTypes.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

using ULONG = std::uint32_t;

struct GUID {
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0;
    std::uint16_t Data3 = 0;
    std::uint8_t Data4[8] = {};

    friend bool operator==(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
};
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline bool IsEqualGUID(const GUID& a, const GUID& b) { return a == b; }

constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);

// The GUID's registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
std::string GuidToString(const GUID& guid);
// The GUID of a registry form; nothing when the text is not exactly one.
std::optional<GUID> GuidFromString(const std::string& text);

struct IUnknown {
    virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IUnknown() = default;
};

struct IClassFactory : IUnknown {
    virtual HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) = 0;
    virtual HRESULT LockServer(BOOL fLock) = 0;
};

extern const IID IID_IUnknown;
extern const IID IID_IClassFactory;

// Wide system strings, made from single-byte text one byte to one character.
using BSTR = wchar_t*;
BSTR SysAllocStringFromBytes(const std::string& text);
void SysFreeString(BSTR bstr);
// The single-byte text of a wide string (characters above 0xFF become '?').
std::string BstrToBytes(const wchar_t* bstr);

namespace com {

// A wide system string made from single-byte text, freed with its holder.
class SystemString {
public:
    explicit SystemString(const std::string& text) : m_bstr(SysAllocStringFromBytes(text)) {}
    ~SystemString() { SysFreeString(m_bstr); }
    SystemString(const SystemString&) = delete;
    SystemString& operator=(const SystemString&) = delete;
    BSTR Get() const { return m_bstr; }

private:
    BSTR m_bstr;
};

// A reference count for one COM object that deletes itself at zero.
class RefCount {
public:
    ULONG Add() { return ++m_count; }
    // Answers the count left; the caller deletes itself at zero.
    ULONG Drop() { return --m_count; }

private:
    std::atomic<ULONG> m_count{1};
};

// Answers self as the interface it implements when riid names it (or IUnknown).
template <class Interface>
HRESULT AnswerInterface(Interface* self, REFIID riid, const IID& own, void** ppvObject)
{
    if (ppvObject == nullptr)
        return E_POINTER;
    if (riid != IID_IUnknown && riid != own) {
        *ppvObject = nullptr;
        return E_NOINTERFACE;
    }
    *ppvObject = self;
    self->AddRef();
    return S_OK;
}

// Drops one reference of object and deletes it at zero; answers the count left.
template <class Object>
ULONG ReleaseObject(RefCount& refs, Object* object)
{
    ULONG left = refs.Drop();
    if (left == 0)
        delete object;
    return left;
}

}  // namespace com
