// Message boxes of the host UI: the buttons, icon and default button an MB_
// type asks for, answered with the ID_ value of the button pressed.
#pragma once

#include "platform/afx/HostUi.h"

#include <QMessageBox>

#include <memory>

namespace vedra {

// A message box set up for the request, not yet shown.
std::unique_ptr<QMessageBox> BuildMessageBox(const afx::MessageBoxRequest& request, QWidget* parent);
// The ID_ answer of the button the box was closed with (the escape answer when none).
int MessageBoxAnswer(const QMessageBox& box, UINT type);
// Shows the box modally and answers the button chosen.
int RunMessageBox(const afx::MessageBoxRequest& request, QWidget* parent);

}  // namespace vedra
