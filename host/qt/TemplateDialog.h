// A dialog drawn from the dialog template of a running CDialog, modal or
// modeless as the CDialog was started. The
// CDialog's control states are the truth: every user action goes to the
// dialog's logic as the framework's User... operation, and afterwards every
// widget is set again from its control's state, so that what the logic
// wrote (texts, checks, enabled states, lists) is what the user sees.
#pragma once

#include "host/qt/DialogUnits.h"
#include "platform/afx/Dialog.h"

#include <QDialog>

#include <map>

namespace vedra {

class TemplateDialog : public QDialog {
    Q_OBJECT
public:
    TemplateDialog(CDialog& dialog, QWidget* parent);

    // The CDialog that the dialog window holding widget shows, or null.
    static CDialog* DialogOf(const QWidget* widget);
    // The CDialog went away: the window no longer touches it and goes too.
    void Detach();

    // The widget of control id; null when the template has none.
    QWidget* Control(UINT id) const;
    const DialogUnits& Units() const { return m_units; }
    // Sets every widget from its control's state and follows the dialog's focus.
    void RefreshFromState();

signals:
    // A user action reached the dialog's logic.
    void userActed();

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    QWidget* MakeWidget(const afx::ControlTemplate& control);
    void Connect(QWidget* widget, const afx::ControlTemplate& control);
    void Refresh(QWidget* widget, const afx::WindowState& state);
    // Ends the Qt dialog when the CDialog ended, otherwise refreshes it.
    void AfterUserAction();

    CDialog& m_dialog;
    bool m_detached = false;  // the CDialog is gone
    DialogUnits m_units;
    std::map<UINT, QWidget*> m_widgets;  // by control id; owned by this dialog
    bool m_refreshing = false;           // set while widgets are written: their signals are not user actions
    const CWnd* m_focusShown = nullptr;  // the dialog's focus control last given the keyboard focus
};

}  // namespace vedra
