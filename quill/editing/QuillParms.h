// The Scope Parameters dialog: a two-column list of parameters and their
// types, sortable by either column, whose selected name "&Insert" puts into
// the code at the caret of the view that opened it.
#pragma once

#include "platform/afx/Dialog.h"
#include "platform/hostsvc/HybridListCtrl.h"

#include <string>
#include <vector>

class CQuillDoc;
class CQuillView;

class CQuillParms : public CDialog {
public:
    CQuillParms(CQuillView* pView, CQuillDoc* pDoc, CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnInsert();
    void OnDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
    void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    void OnListKeyDown(NMHDR* pNMHDR, LRESULT* pResult);

    CHybridListCtrl& GetList() { return m_list; }
    const std::string& GetInsertText() const { return m_insertText; }

    DECLARE_MESSAGE_MAP()

protected:
    // Empties the list and the parameter lists; no source of the scope's
    // parameters is known, so the list opens empty.
    virtual void FillList();

private:
    // Sorts the rows by the texts of column `column`.
    void SortRows(int column);
    // Selects and focuses the first row whose item data is `data`.
    void SelectByData(DWORD_PTR data);

    CQuillView* m_pView;
    CHybridListCtrl m_list;
    std::vector<std::string> m_names;
    std::vector<std::string> m_types;
    bool m_sortAscending = true;
    int m_sortColumn = -1;  // no column sorted yet
    CQuillDoc* m_pDoc;
    std::string m_insertText;
};
