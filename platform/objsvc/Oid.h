// Object identifiers and handles.
//
// An identifier is a number below 10^16, written as 19 characters: one digit,
// "-", three digits, "-", four digits, "-", eight digits. The number 0 is the
// null identifier "0-000-0000-00000000".
//
// COidHandle<T> is a typed, copyable handle: building one from another handle
// checks the object's class and gives a null handle when the object is not a T.
// The handle's operator-> reaches the object's operations, which work on the
// current store (Store.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/WinTypes.h"

class COidStruct {
public:
    COidStruct() = default;
    explicit COidStruct(std::uint64_t value) : m_value(value) {}

    // The 19-character text form.
    std::string Stringify() const;
    bool IsNull() const { return m_value == 0; }
    bool NotNull() const { return m_value != 0; }
    std::uint64_t Value() const { return m_value; }

    friend bool operator==(const COidStruct&, const COidStruct&) = default;
    friend auto operator<=>(const COidStruct&, const COidStruct&) = default;

protected:
    std::uint64_t m_value = 0;  // invariant: below 10^16
};

// An identifier that can also be read from its text form.
class COidBase : public COidStruct {
public:
    COidBase() = default;
    explicit COidBase(std::uint64_t value) : COidStruct(value) {}
    COidBase(const COidStruct& oid) : COidStruct(oid) {}

    // Reads the 19-character form; E_FAIL (and the identifier unchanged) for
    // any other text.
    HRESULT DeStringify(const std::string& text);
};

// Parses the 19-character form into `value`; false for any other text.
bool ParseOid(const std::string& text, std::uint64_t& value);

// The identifier of the largest allowed value plus one: identifiers are below it.
inline constexpr std::uint64_t kOidLimit = 10000000000000000ull;

class COidHandleBase {
public:
    COidHandleBase() = default;
    explicit COidHandleBase(const COidStruct& oid) : m_oid(oid) {}

    // Reads the text form into this handle; E_FAIL for text that is no
    // identifier. Whether the object exists is not checked here.
    HRESULT DeStringify(const std::string& text);

    const COidBase& GetOid() const { return m_oid; }
    bool IsNull() const { return m_oid.IsNull(); }
    bool NotNull() const { return m_oid.NotNull(); }
    std::string Stringify() const { return m_oid.Stringify(); }
    void SetNull() { m_oid = COidBase(); }

    friend bool operator==(const COidHandleBase& a, const COidHandleBase& b) { return a.m_oid == b.m_oid; }

protected:
    COidBase m_oid;
};

// True when the object named by `oid` exists in the current store and is of
// the class that `T` stands for (every object fits CpoPObject).
bool OidFitsClass(const COidStruct& oid, bool (*fits)(const std::string& objectClass));

template <class T>
class COidHandle : public COidHandleBase {
public:
    COidHandle() { m_object.SetOid(m_oid); }
    explicit COidHandle(const COidStruct& oid) { Assign(oid); }
    COidHandle(const COidHandleBase& other) { Assign(other.GetOid()); }
    COidHandle(const COidHandle& other) : COidHandleBase(other) { m_object.SetOid(m_oid); }
    COidHandle& operator=(const COidHandle& other)
    {
        m_oid = other.m_oid;
        m_object.SetOid(m_oid);
        return *this;
    }
    COidHandle& operator=(const COidHandleBase& other)
    {
        Assign(other.GetOid());
        return *this;
    }

    // Reads the text form; the handle is null when the object is not a T.
    HRESULT DeStringify(const std::string& text)
    {
        HRESULT hr = COidHandleBase::DeStringify(text);
        Assign(m_oid);
        return hr;
    }

    // A handle acts as a pointer: a const handle still reaches every operation.
    T* operator->() const { return &m_object; }
    T& operator*() const { return m_object; }
    explicit operator bool() const { return NotNull(); }

private:
    void Assign(const COidStruct& oid)
    {
        m_oid = oid.IsNull() || OidFitsClass(oid, &T::FitsClass) ? COidBase(oid) : COidBase();
        m_object.SetOid(m_oid);
    }

    mutable T m_object;  // invariant: m_object.GetOid() == m_oid
};
