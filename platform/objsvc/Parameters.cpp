/*
 * Reads named parameters of one stored object on demand and writes changed ones back. A collection
 * makes a facade when a name is first found or added and keeps it, so later lookups share one
 * staged value. SetTextValue and Update change the facade alone; Commit carries its value to the
 * object.
 */
#include "platform/objsvc/Parameters.h"

#include "platform/objsvc/Objects.h"
#include "platform/objsvc/Store.h"

HRESULT CParameterFacade::SetTextValue(const std::string& text, int, int, int)
{
    value_ = text;
    staged_ = true;
    return S_OK;
}

HRESULT CParameterFacade::Update(int mode)
{
    return SetTextValue(std::to_string(mode), 1, 1, 0);
}

HRESULT CParameterFacade::Commit(int, int, int, int)
{
    // Without a staged value nothing is written, so a second Commit in a row does nothing.
    if (!staged_)
        return S_OK;
    CpoPObject object;
    object.SetOid(object_);
    object.SetParameter(name_, value_);
    staged_ = false;
    return S_OK;
}

CParameterFacade* CParameterFacadeCollection::Lookup(const std::string& name, int, int, int, int)
{
    // A kept facade wins over the store, so a value staged but not yet committed is seen here.
    if (auto it = facades_.find(name); it != facades_.end())
        return it->second.get();
    if (!objsvc::CurrentStore().ClassOf(object_.Value()))
        return nullptr;  // no such object: no parameters
    CpoPObject object;
    object.SetOid(object_);
    std::optional<std::string> value = object.GetParameter(name);
    if (!value)
        return nullptr;
    auto facade = std::make_unique<CParameterFacade>(object_, name, std::move(*value));
    return facades_.emplace(name, std::move(facade)).first->second.get();
}

CParameterFacade* CParameterFacadeCollection::LookupOrAdd(const std::string& name)
{
    if (CParameterFacade* facade = Lookup(name))
        return facade;
    auto facade = std::make_unique<CParameterFacade>(object_, name, "");
    // Staging the empty text makes Commit write the new parameter even if no other value is set.
    facade->SetTextValue("", 1, 1, 0);
    return facades_.emplace(name, std::move(facade)).first->second.get();
}

std::unique_ptr<CParameterFacadeCollection> CParameterFacadeCollectionMgr::GetPFC(const COidHandleBase& object, int)
{
    return std::make_unique<CParameterFacadeCollection>(object.GetOid());
}

CParameterFacadeCollectionMgr* GetPFCManager()
{
    static CParameterFacadeCollectionMgr manager;
    return &manager;
}
