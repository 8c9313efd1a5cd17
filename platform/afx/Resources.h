// Resource modules: string tables, menus, dialog templates and toolbars by id.
// A lookup searches the current resource module first (AfxSetResourceHandle),
// then every module in the chain (the application's own and each extension's),
// in the order they joined it, and last the framework's own strings
// (AFX_IDS_ALLFILTER, the save prompt). Loadable modules ("QuillRes.ENU") are registered
// by file name and opened with AfxLoadLibrary.
#pragma once

#include "platform/afx/AfxTypes.h"
#include "platform/afx/DialogTemplate.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace afx {

struct MenuTemplateItem {
    std::string text;
    UINT id = 0;
    UINT flags = 0;  // MF_GRAYED, MF_CHECKED
    bool separator = false;
    std::vector<MenuTemplateItem> popup;  // a popup when not empty

    static MenuTemplateItem Command(std::string text, UINT id, UINT flags = 0)
    {
        return {std::move(text), id, flags, false, {}};
    }
    static MenuTemplateItem Popup(std::string text, std::vector<MenuTemplateItem> items)
    {
        return {std::move(text), 0, 0, false, std::move(items)};
    }
    static MenuTemplateItem Separator() { return {"", 0, 0, true, {}}; }
};

struct MenuTemplate {
    std::vector<MenuTemplateItem> items;
};

struct ToolbarTemplate {
    int buttonWidth = 16;
    int buttonHeight = 15;
    std::vector<UINT> buttons;  // command ids; 0 is a separator
};

class ResourceModule {
public:
    explicit ResourceModule(std::string fileName = {}) : m_fileName(std::move(fileName)) {}
    const std::string& FileName() const { return m_fileName; }

    void AddString(UINT id, std::string text) { m_strings[id] = std::move(text); }
    void AddMenu(UINT id, MenuTemplate menu) { m_menus[id] = std::move(menu); }
    void AddDialog(DialogTemplate dialog) { m_dialogs[dialog.id] = std::move(dialog); }
    void AddToolbar(UINT id, ToolbarTemplate toolbar) { m_toolbars[id] = std::move(toolbar); }

    const std::string* FindString(UINT id) const { return Find(m_strings, id); }
    const MenuTemplate* FindMenu(UINT id) const { return Find(m_menus, id); }
    const DialogTemplate* FindDialog(UINT id) const { return Find(m_dialogs, id); }
    const ToolbarTemplate* FindToolbar(UINT id) const { return Find(m_toolbars, id); }

private:
    template <class Map>
    static const typename Map::mapped_type* Find(const Map& map, UINT id)
    {
        auto it = map.find(id);
        return it != map.end() ? &it->second : nullptr;
    }

    std::string m_fileName;
    std::map<UINT, std::string> m_strings;
    std::map<UINT, MenuTemplate> m_menus;
    std::map<UINT, DialogTemplate> m_dialogs;
    std::map<UINT, ToolbarTemplate> m_toolbars;
};

using ResourceModuleFactory = std::function<std::unique_ptr<ResourceModule>()>;

// Makes fileName loadable by AfxLoadLibrary; the name is compared without regard to case.
void RegisterLoadableModule(const std::string& fileName, ResourceModuleFactory factory);
void UnregisterLoadableModule(const std::string& fileName);

}  // namespace afx

HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
// Adds a module to the end of the resource chain (what an extension module's
// CDynLinkLibrary does) or takes it out again.
void AfxAddResourceModule(HINSTANCE hModule);
void AfxRemoveResourceModule(HINSTANCE hModule);

// Opens a registered loadable module; null when there is none of that name.
HINSTANCE AfxLoadLibrary(const char* lpszModuleName);
BOOL AfxFreeLibrary(HINSTANCE hInstLibrary);

// String resource nID into rString; FALSE (and an empty string) when no module has it.
BOOL AfxLoadString(UINT nID, std::string& rString);
std::string AfxLoadString(UINT nID);
// String resource nIDS with "%1" (and "%2") replaced by the texts given.
void AfxFormatString1(std::string& rString, UINT nIDS, const char* lpsz1);
void AfxFormatString2(std::string& rString, UINT nIDS, const char* lpsz1, const char* lpsz2);
const afx::MenuTemplate* AfxFindMenuTemplate(UINT nID);
const afx::DialogTemplate* AfxFindDialogTemplate(UINT nID);
const afx::ToolbarTemplate* AfxFindToolbarTemplate(UINT nID);

// Makes a resource module current for the lifetime of the guard; a null module changes nothing.
class AfxResourceGuard {
public:
    explicit AfxResourceGuard(HINSTANCE module);
    ~AfxResourceGuard();
    AfxResourceGuard(const AfxResourceGuard&) = delete;
    AfxResourceGuard& operator=(const AfxResourceGuard&) = delete;

private:
    HINSTANCE m_previous;
    bool m_changed;
};
