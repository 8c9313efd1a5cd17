/*
 * Resolves string, menu, dialog and toolbar ids to resources held in modules, using one shared
 * registry. Lookups go through FindResource, which returns a pointer into the module that has the
 * id, so the result is usable only while that module lives. A module opened with AfxLoadLibrary is
 * not searched until AfxSetResourceHandle or AfxAddResourceModule makes it reachable. Loads are
 * counted, and the module is destroyed when AfxFreeLibrary has matched each of them.
 */
#include "platform/afx/Resources.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/MessageBox.h"

#include <algorithm>
#include <cctype>

namespace {

struct LoadedModule {
    std::unique_ptr<afx::ResourceModule> module;
    int refs = 0;
};

// The current handle and the chain only point at modules, while the loaded map owns those it
// holds, so a module must leave the first two before it is destroyed.
struct ResourceRegistry {
    HINSTANCE current = nullptr;
    std::vector<HINSTANCE> chain;
    std::map<std::string, afx::ResourceModuleFactory> loadable;  // by lower-case file name
    std::map<std::string, LoadedModule> loaded;
};

ResourceRegistry& Registry()
{
    // Built on first use, so registration from another file's static initialiser finds a ready
    // registry.
    static ResourceRegistry registry;
    return registry;
}

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The strings the framework itself shows.
const afx::ResourceModule& FrameworkModule()
{
    static const afx::ResourceModule module = [] {
        afx::ResourceModule m("framework");
        m.AddString(AFX_IDS_ALLFILTER, "All Files (*.*)");
        m.AddString(AFX_IDP_ASK_TO_SAVE, "Save changes to %1?");
        return m;
    }();
    return module;
}

// Searches the current module, then the chain, then the framework's own strings.
template <class T, class Lookup>
const T* FindResource(Lookup lookup)
{
    ResourceRegistry& r = Registry();
    if (r.current != nullptr) {
        if (const T* found = lookup(*r.current))
            return found;
    }
    for (HINSTANCE module : r.chain) {
        if (const T* found = lookup(*module))
            return found;
    }
    return lookup(FrameworkModule());
}

}  // namespace

namespace afx {

const ControlTemplate* DialogTemplate::Find(UINT controlId) const
{
    for (const ControlTemplate& c : controls) {
        if (c.id == controlId)
            return &c;
    }
    return nullptr;
}

void RegisterLoadableModule(const std::string& fileName, ResourceModuleFactory factory)
{
    Registry().loadable[Lower(fileName)] = std::move(factory);
}

void UnregisterLoadableModule(const std::string& fileName) { Registry().loadable.erase(Lower(fileName)); }

}  // namespace afx

HINSTANCE AfxGetResourceHandle() { return Registry().current; }
void AfxSetResourceHandle(HINSTANCE hInstResource) { Registry().current = hInstResource; }

void AfxAddResourceModule(HINSTANCE hModule)
{
    auto& chain = Registry().chain;
    // Adding a module twice keeps its first place in the search order.
    if (hModule != nullptr && std::find(chain.begin(), chain.end(), hModule) == chain.end())
        chain.push_back(hModule);
}

void AfxRemoveResourceModule(HINSTANCE hModule)
{
    auto& chain = Registry().chain;
    chain.erase(std::remove(chain.begin(), chain.end(), hModule), chain.end());
    if (Registry().current == hModule)
        Registry().current = nullptr;
}

HINSTANCE AfxLoadLibrary(const char* lpszModuleName)
{
    if (lpszModuleName == nullptr)
        return nullptr;
    ResourceRegistry& r = Registry();
    std::string key = Lower(lpszModuleName);
    auto loaded = r.loaded.find(key);
    if (loaded != r.loaded.end()) {
        // A second load under any letter case shares the module and only raises the count. This
        // check comes before the factory lookup, so an unregistered name still opens while its
        // module is loaded.
        ++loaded->second.refs;
        return loaded->second.module.get();
    }
    auto factory = r.loadable.find(key);
    if (factory == r.loadable.end())
        return nullptr;
    LoadedModule& entry = r.loaded[key];
    entry.module = factory->second();
    entry.refs = 1;
    return entry.module.get();
}

BOOL AfxFreeLibrary(HINSTANCE hInstLibrary)
{
    ResourceRegistry& r = Registry();
    for (auto it = r.loaded.begin(); it != r.loaded.end(); ++it) {
        if (it->second.module.get() != hInstLibrary)
            continue;
        if (--it->second.refs == 0) {
            // Takes the module out of the chain and the current handle before erase destroys it,
            // since both would otherwise dangle.
            AfxRemoveResourceModule(hInstLibrary);
            r.loaded.erase(it);
        }
        return TRUE;
    }
    return FALSE;
}

BOOL AfxLoadString(UINT nID, std::string& rString)
{
    const std::string* s = FindResource<std::string>([nID](const afx::ResourceModule& m) { return m.FindString(nID); });
    // A string that exists but is empty also gives an empty rString, so only the return value
    // tells it from a missing one.
    rString = s != nullptr ? *s : std::string();
    return s != nullptr;
}

std::string AfxLoadString(UINT nID)
{
    std::string s;
    AfxLoadString(nID, s);
    return s;
}

namespace {
// Replaces "%1" and "%2" in one pass, so that a value holding a marker stays as it is.
std::string FormatMarkers(const std::string& text, const char* first, const char* second)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* value = nullptr;
        // Only %1 and %2 are markers: a % at the end or before another character is copied as it
        // is, and %12 gives the first value followed by 2.
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2'))
            value = text[i + 1] == '1' ? first : second;
        if (value == nullptr) {
            out += text[i];
            continue;
        }
        out += value;
        ++i;
    }
    return out;
}
}  // namespace

void AfxFormatString1(std::string& rString, UINT nIDS, const char* lpsz1)
{
    // Passing "%2" as the second value leaves that marker in the result unchanged. With "a.txt",
    // the text "Save changes to %1?" becomes "Save changes to a.txt?".
    rString = FormatMarkers(AfxLoadString(nIDS), lpsz1 != nullptr ? lpsz1 : "", "%2");
}

void AfxFormatString2(std::string& rString, UINT nIDS, const char* lpsz1, const char* lpsz2)
{
    rString = FormatMarkers(AfxLoadString(nIDS), lpsz1 != nullptr ? lpsz1 : "", lpsz2 != nullptr ? lpsz2 : "");
}

const afx::MenuTemplate* AfxFindMenuTemplate(UINT nID)
{
    return FindResource<afx::MenuTemplate>([nID](const afx::ResourceModule& m) { return m.FindMenu(nID); });
}

const afx::DialogTemplate* AfxFindDialogTemplate(UINT nID)
{
    return FindResource<afx::DialogTemplate>([nID](const afx::ResourceModule& m) { return m.FindDialog(nID); });
}

const afx::ToolbarTemplate* AfxFindToolbarTemplate(UINT nID)
{
    return FindResource<afx::ToolbarTemplate>([nID](const afx::ResourceModule& m) { return m.FindToolbar(nID); });
}

// The destructor puts back the handle saved here, so nested guards must end in reverse order of
// creation, as local ones do.
AfxResourceGuard::AfxResourceGuard(HINSTANCE module)
    : m_previous(AfxGetResourceHandle()), m_changed(module != nullptr)
{
    if (m_changed)
        AfxSetResourceHandle(module);
}

AfxResourceGuard::~AfxResourceGuard()
{
    if (m_changed)
        AfxSetResourceHandle(m_previous);
}
