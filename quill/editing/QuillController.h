// The code controller that every kind of code object shares: the state the
// document, the view and the kind controllers read (the view modes, the
// language configuration, the expanded rendering of links) and the hooks the
// kind controllers replace.
#pragma once

#include "platform/edit/SECEditController.h"

#include <string>

class CMemFile;
class CQuillDoc;

class CQuillController : public SECEditController {
public:
    CQuillController() = default;

    // The document of the controller's view; null before the view is attached.
    CQuillDoc* GetDocument() const;

    // The identifier string of the object the view was told about.
    const std::string& GetObjectOid() const { return m_objectOid; }
    void SetObjectOid(const std::string& oid) { m_objectOid = oid; }

    const std::string& GetLanguageName() const { return m_languageName; }
    void SetLanguageName(const std::string& name) { m_languageName = name; }
    const std::string& GetConfigFile() const { return m_configFile; }
    void SetConfigFile(const std::string& path) { m_configFile = path; }

    bool IsExpandedMode() const { return m_bExpandedMode; }
    bool IsLastCleanCompileMode() const { return m_bLastCleanCompile; }
    // While set, links are shown as their generated code alone.
    bool WantsExpandedRendering() const { return m_bExpandedRendering != 0; }
    void SetExpandedRendering(bool on) { m_bExpandedRendering = on ? 1 : 0; }

    // Switches between the normal and the expanded view mode; the link
    // controller does the switch, the base has no links to show.
    virtual void ToggleExpandedMode() {}
    // Copies the object's stored syntax colour file into `file` (direction 1)
    // or back into the object (direction 0); the kinds that keep one do the
    // copy, the base has none and answers 0.
    virtual int TransferSyntaxColorFile(CMemFile& file, int direction) { return 0; }

protected:
    std::string m_clipboardText;
    bool m_bExpandedMode = false;
    bool m_bLastCleanCompile = false;
    std::string m_languageName;
    std::string m_configFile;
    int m_bExpandedRendering = 0;
    std::string m_objectOid;
};
