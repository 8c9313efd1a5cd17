// Parameter facades: named parameters of one object, read and staged for
// change, then committed. "NAME" and "TYPE" are the object's name and type
// name; every other name is a text parameter.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/WinTypes.h"
#include "platform/objsvc/Oid.h"

class CParameterFacade {
public:
    CParameterFacade(const COidStruct& object, std::string name, std::string value)
        : m_object(object), m_name(std::move(name)), m_value(std::move(value))
    {
    }

    const std::string& GetName() const { return m_name; }
    const std::string& GetTextValue() const { return m_value; }
    // Stages a new value; Commit writes it.
    HRESULT SetTextValue(const std::string& text, int validate, int notify, int reserved);
    // Updates the parameter's editor state: its value becomes the number `mode`.
    HRESULT Update(int mode);
    // Writes a staged value to the object (inside the caller's transaction).
    HRESULT Commit(int a, int b, int c, int d);
    void Release() {}

private:
    COidStruct m_object;
    std::string m_name;
    std::string m_value;
    bool m_staged = false;
};

class CParameterFacadeCollection {
public:
    CParameterFacadeCollection() = default;
    explicit CParameterFacadeCollection(const COidStruct& object) : m_object(object) {}

    // The facade of parameter `name`, or null when the object has none (or
    // the object does not exist). The
    // further values (2, 0xFFFF, 4, 0x800 in every call) are accepted as given.
    CParameterFacade* Lookup(const std::string& name, int kind = 2, int index = 0xFFFF, int access = 4,
                             int options = 0x800);
    // The facade of parameter `name`, made when the object has none yet.
    CParameterFacade* LookupOrAdd(const std::string& name);
    // Drops every facade.
    void Release() { m_facades.clear(); }
    bool IsNull() const { return m_object.IsNull(); }

private:
    COidStruct m_object;
    std::map<std::string, std::unique_ptr<CParameterFacade>> m_facades;
};

class CParameterFacadeCollectionMgr {
public:
    // The parameter collection of `object`; `options` is accepted as given (0).
    std::unique_ptr<CParameterFacadeCollection> GetPFC(const COidHandleBase& object, int options = 0);
};

CParameterFacadeCollectionMgr* GetPFCManager();
