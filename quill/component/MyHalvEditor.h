// CMyHalvEditor: the component's editor object. The host initialises it with
// its application and asks it for the document template that joins the code
// document, the child frame and the code view.
#pragma once

#include "platform/corvo/HalvEditor.h"

class CMyHalvEditor : public CHalvEditor {
public:
    CMyHalvEditor();
    ~CMyHalvEditor() override;

    void IncrementObjectCount() override;
    void DecrementObjectCount() override;
    // The document template's resource id (160).
    UINT GetResourceID() override;
    HINSTANCE GetResourceModule() override;
    void SetResourceModule(HINSTANCE hModule) override;
    // The base name of the resource module ("QuillRes").
    std::string GetResourceModuleName() override;
    CDocTemplate* CreateDocTemplate() override;
    // Find in Configuration and Where Used over the open configuration.
    std::unique_ptr<corvo::ConfigurationSearch> MakeConfigurationSearch() override;
};
