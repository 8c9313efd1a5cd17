/*
 * Shows a framework message box through QMessageBox and translates its buttons, default and answer
 * between ID_ values and Qt's standard buttons. RunMessageBox builds the box, runs it, then reads
 * the button clicked. EscapeAnswer serves twice: it picks the escape button while building, and it
 * supplies the answer when no known button was clicked.
 */
#include "host/qt/QtMessageBox.h"

#include "host/qt/QtText.h"
#include "platform/afx/MessageBox.h"

#include <QAbstractButton>

namespace vedra {
namespace {

// The inverse of AnswerOf; an answer added to one needs its counterpart in the other.
QMessageBox::StandardButton ButtonOf(int answer)
{
    switch (answer) {
    case IDOK: return QMessageBox::Ok;
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

// Answers 0 for a button without an ID_ value, which MessageBoxAnswer takes as no answer.
int AnswerOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Abort: return IDABORT;
    case QMessageBox::Retry: return IDRETRY;
    case QMessageBox::Ignore: return IDIGNORE;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return 0;
    }
}

QMessageBox::Icon IconOf(UINT type)
{
    // The type also holds the button and default-button bits, so the icon bits are masked out
    // before comparing.
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// What closing the box without a button answers: Cancel where there is one,
// otherwise the only button of a one-button box, otherwise No.
int EscapeAnswer(UINT type)
{
    // Cancel is looked for before No, so a box with Yes, No and Cancel answers Cancel.
    std::vector<int> buttons = afx::MessageBoxButtons(type);
    for (int b : buttons) {
        if (b == IDCANCEL)
            return IDCANCEL;
    }
    if (buttons.size() == 1)
        return buttons.front();
    for (int b : buttons) {
        if (b == IDNO)
            return IDNO;
    }
    // Reached by a box such as Abort, Retry and Ignore, which has neither Cancel nor No.
    return afx::MessageBoxDefaultAnswer(type);
}

}  // namespace

std::unique_ptr<QMessageBox> BuildMessageBox(const afx::MessageBoxRequest& request, QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(FromBytes(request.caption));
    box->setText(FromBytes(request.text));
    box->setIcon(IconOf(request.type));
    QMessageBox::StandardButtons buttons;
    for (int answer : afx::MessageBoxButtons(request.type))
        buttons |= ButtonOf(answer);
    // The buttons must be in place before the default and escape buttons are chosen, because Qt
    // looks those two up among the buttons the box already has.
    box->setStandardButtons(buttons);
    box->setDefaultButton(ButtonOf(afx::MessageBoxDefaultAnswer(request.type)));
    box->setEscapeButton(ButtonOf(EscapeAnswer(request.type)));
    return box;
}

int MessageBoxAnswer(const QMessageBox& box, UINT type)
{
    QAbstractButton* clicked = box.clickedButton();
    int answer = clicked != nullptr ? AnswerOf(box.standardButton(clicked)) : 0;
    return answer != 0 ? answer : EscapeAnswer(type);
}

int RunMessageBox(const afx::MessageBoxRequest& request, QWidget* parent)
{
    std::unique_ptr<QMessageBox> box = BuildMessageBox(request, parent);
    box->exec();
    return MessageBoxAnswer(*box, request.type);
}

}  // namespace vedra
