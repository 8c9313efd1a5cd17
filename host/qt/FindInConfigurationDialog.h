// Find in Configuration's dialog: the pattern with the find dialog's three
// options, and the scope: the whole configuration, the area selected in the
// Project Navigator, or the objects of one kind. Replace in Configuration's
// dialog is the same with the replacement text.
#pragma once

#include "platform/corvo/ConfigurationSearch.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace vedra {

class FindInConfigurationDialog : public QDialog {
    Q_OBJECT
public:
    // `area` is the identifier string of the navigator's selected object and
    // `areaName` its name; an empty `area` offers no area scope.
    // `replacing` asks for the replacement text too.
    FindInConfigurationDialog(const std::string& area, const std::string& areaName, bool replacing = false,
                              QWidget* parent = nullptr);

    corvo::FindRequest Request() const;
    std::string Replacement() const;

private:
    std::string m_area;
    QComboBox* m_pattern;
    QComboBox* m_replacement;
    QCheckBox* m_wholeWord;
    QCheckBox* m_matchCase;
    QCheckBox* m_regex;
    QRadioButton* m_everything;
    QRadioButton* m_inArea;
    QRadioButton* m_ofKind;
    QComboBox* m_kind;
};

}  // namespace vedra
