#include "platform/objsvc/Parameters.h"

#include "platform/objsvc/Objects.h"
#include "platform/objsvc/Store.h"

HRESULT CParameterFacade::SetTextValue(const std::string& text, int, int, int)
{
    m_value = text;
    m_staged = true;
    return S_OK;
}

HRESULT CParameterFacade::Update(int mode)
{
    return SetTextValue(std::to_string(mode), 1, 1, 0);
}

HRESULT CParameterFacade::Commit(int, int, int, int)
{
    if (!m_staged)
        return S_OK;
    CpoPObject object;
    object.SetOid(m_object);
    object.SetParameter(m_name, m_value);
    m_staged = false;
    return S_OK;
}

CParameterFacade* CParameterFacadeCollection::Lookup(const std::string& name, int, int, int, int)
{
    if (auto it = m_facades.find(name); it != m_facades.end())
        return it->second.get();
    if (!objsvc::CurrentStore().ClassOf(m_object.Value()))
        return nullptr;  // no such object: no parameters
    CpoPObject object;
    object.SetOid(m_object);
    std::optional<std::string> value = object.GetParameter(name);
    if (!value)
        return nullptr;
    auto facade = std::make_unique<CParameterFacade>(m_object, name, std::move(*value));
    return m_facades.emplace(name, std::move(facade)).first->second.get();
}

CParameterFacade* CParameterFacadeCollection::LookupOrAdd(const std::string& name)
{
    if (CParameterFacade* facade = Lookup(name))
        return facade;
    auto facade = std::make_unique<CParameterFacade>(m_object, name, "");
    facade->SetTextValue("", 1, 1, 0);
    return m_facades.emplace(name, std::move(facade)).first->second.get();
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
