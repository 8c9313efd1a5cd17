/*
 * Keeps two process-wide records, the current host and the map of registered editors, and
 * implements the reference-counted factory and editor bases on top of them. A factory makes an
 * editor, InitEditor gives it the host, and opening or finding an object then goes through the one
 * document template the editor holds. Until InitEditor has run, a request for the output window
 * answers null.
 */
#include "platform/corvo/HalvEditor.h"

#include "platform/afx/Resources.h"

#include <map>

namespace {

// Holds no reference of its own: the editor initialised last holds one, and its destructor clears
// this pointer.
IHalvCorvo* currentCorvo = nullptr;

struct Registration {
    CLSID clsid;
    std::string editorName;
};

// The map is built on the first call, so a registration made during static initialisation still
// finds it ready.
std::map<std::string, Registration>& Registrations()
{
    static std::map<std::string, Registration> registrations;  // by class id text
    return registrations;
}

}  // namespace

namespace corvo {

IHalvCorvo* GetCorvoApplication() { return currentCorvo; }

std::optional<std::string> RegisteredEditorName(REFCLSID clsid)
{
    auto it = Registrations().find(GuidToString(clsid));
    return it != Registrations().end() ? std::optional<std::string>(it->second.editorName) : std::nullopt;
}

std::optional<CLSID> RegisteredClassId(const std::string& editorName)
{
    // The map is keyed by class id, so a name needs a walk; if two class ids share a name, the
    // first in key order wins.
    for (const auto& [key, registration] : Registrations()) {
        if (registration.editorName == editorName)
            return registration.clsid;
    }
    return std::nullopt;
}

}  // namespace corvo

HRESULT CHalvEditorFactory::QueryInterface(REFIID riid, void** ppvObject)
{
    return com::AnswerInterface<IClassFactory>(this, riid, IID_IClassFactory, ppvObject);
}

ULONG CHalvEditorFactory::AddRef() { return m_refs.Add(); }
ULONG CHalvEditorFactory::Release() { return com::ReleaseObject(m_refs, this); }

HRESULT CHalvEditorFactory::CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject)
{
    if (ppvObject == nullptr)
        return E_POINTER;
    *ppvObject = nullptr;
    if (pUnkOuter != nullptr)
        return CLASS_E_NOAGGREGATION;
    CHalvEditor* editor = CreateEditor();
    if (editor == nullptr)
        return E_OUTOFMEMORY;
    HRESULT hr = editor->QueryInterface(riid, ppvObject);
    // Drops the creation reference on both paths: after a successful query the caller's reference
    // keeps the editor alive, after a failed one this call ends it.
    editor->Release();
    return hr;
}

HRESULT CHalvEditorFactory::LockServer(BOOL fLock)
{
    if (fLock)
        IncrementLockCount();
    else
        DecrementLockCount();
    return S_OK;
}

CHalvEditor::~CHalvEditor()
{
    // The output window and the template go first, while the editor still holds its reference to
    // the host.
    ReleaseOutputWindow();
    m_template.reset();
    if (m_corvo != nullptr)
        m_corvo->Release();
    // Only the pointer values are compared, so this is valid even if the Release above ended the
    // host.
    if (currentCorvo == m_corvo)
        currentCorvo = nullptr;
    if (m_manager != nullptr)
        m_manager->Release();
}

HRESULT CHalvEditor::QueryInterface(REFIID riid, void** ppvObject)
{
    return com::AnswerInterface<IHalvEditor>(this, riid, IID_IHalvEditor, ppvObject);
}

ULONG CHalvEditor::AddRef() { return m_refs.Add(); }
ULONG CHalvEditor::Release() { return com::ReleaseObject(m_refs, this); }

HRESULT CHalvEditor::InitEditor(IHalvCorvo* pCorvo, IHalvEditorManager* pManager, int)
{
    if (pCorvo == nullptr)
        return E_POINTER;
    // The new host is referenced before the old one is released; initialising again with the same
    // host therefore can't drop its last reference in between. The manager below follows the same
    // order, but may be null.
    pCorvo->AddRef();
    if (m_corvo != nullptr)
        m_corvo->Release();
    m_corvo = pCorvo;
    currentCorvo = pCorvo;
    if (pManager != nullptr)
        pManager->AddRef();
    if (m_manager != nullptr)
        m_manager->Release();
    m_manager = pManager;
    return S_OK;
}

IHalvOutputWindow* CHalvEditor::GetOutputWindow(const char*)
{
    // The window is asked for once and then kept. After a failure the member stays null, so the
    // next call asks the host again.
    if (m_output == nullptr && m_corvo != nullptr && FAILED(m_corvo->GetOutputWindow(&m_output)))
        m_output = nullptr;
    return m_output;
}

void CHalvEditor::ReleaseOutputWindow()
{
    if (m_output != nullptr)
        m_output->Release();
    m_output = nullptr;
}

CDocTemplate* CHalvEditor::GetDocTemplate()
{
    if (!m_template) {
        // The guard covers the creation only. If CreateDocTemplate answers null, nothing is kept
        // and the next call tries again.
        AfxResourceGuard guard(GetResourceModule());
        m_template.reset(CreateDocTemplate());
    }
    return m_template.get();
}

CDocument* CHalvEditor::OpenObject(const std::string& objectPath)
{
    CDocTemplate* templ = GetDocTemplate();
    return templ != nullptr ? templ->OpenDocumentFile(objectPath.c_str()) : nullptr;
}

CDocument* CHalvEditor::FindOpenObject(const std::string& objectPath)
{
    // Cuts a path after its last backslash: "A\B\17" gives "17", and a path without a backslash is
    // compared whole.
    auto lastComponent = [](const std::string& path) {
        const size_t cut = path.rfind('\\');
        return cut == std::string::npos ? path : path.substr(cut + 1);
    };
    CDocTemplate* templ = GetDocTemplate();
    if (templ == nullptr)
        return nullptr;
    for (CDocument* doc : templ->GetDocuments()) {
        if (lastComponent(doc->GetPathName()) == lastComponent(objectPath))
            return doc;
    }
    return nullptr;
}

HRESULT HalvGetClassObject(REFIID riid, void** ppv, CHalvEditorFactory* pFactory)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    if (pFactory == nullptr)
        return CLASS_E_CLASSNOTAVAILABLE;
    HRESULT hr = pFactory->QueryInterface(riid, ppv);
    // The caller's reference to the factory ends here whether or not the query succeeded; on
    // success the one behind ppv remains.
    pFactory->Release();
    return hr;
}

HRESULT HalvCanUnloadNow(long objectCount) { return objectCount == 0 ? S_OK : S_FALSE; }

HRESULT HalvRegisterServer(REFCLSID clsid, const char* editorName, AFX_EXTENSION_MODULE& module)
{
    if (editorName == nullptr || !module.bInitialized)
        return E_INVALIDARG;
    // Registering a class id again replaces its earlier name.
    Registrations()[GuidToString(clsid)] = {clsid, editorName};
    return S_OK;
}

HRESULT HalvUnregisterServer(REFCLSID clsid, const char* editorName)
{
    auto it = Registrations().find(GuidToString(clsid));
    // The name must match the stored one as well, or the entry stays. The null test comes before
    // the comparison, which can't take a null pointer.
    if (it == Registrations().end() || editorName == nullptr || it->second.editorName != editorName)
        return S_FALSE;
    Registrations().erase(it);
    return S_OK;
}
