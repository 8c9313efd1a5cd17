/*
 * Shows a component's CDialog as a Qt window and keeps the two in step. The CDialog holds the real
 * state; the widgets are built once from its template and then only mirror it. Each user action
 * goes from a widget signal or key press to one of the dialog's User methods, after which the
 * window is refreshed from the state, or closed if the dialog has ended. Setting widgets during a
 * refresh raises signals too, so a flag keeps these from being taken for user actions. Once
 * detached, the window stops passing widget signals on.
 */
#include "host/qt/TemplateDialog.h"

#include "host/qt/KeyTranslation.h"
#include "host/qt/QtSurface.h"
#include "host/qt/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>

namespace vedra {
namespace {

using K = afx::ControlKind;

constexpr DWORD kEditMultiline = 0x0004;  // ES_MULTILINE
constexpr DWORD kEditReadOnly = 0x0800;   // ES_READONLY
// The widget property that holds a widget's control id.
constexpr const char* kControlIdProperty = "controlId";

constexpr DWORD kComboKindMask = 0x0003;  // CBS_SIMPLE, CBS_DROPDOWN, CBS_DROPDOWNLIST

// Connect casts the widgets of these kinds to QAbstractButton without a check, so a kind belongs
// here only if MakeWidget creates such a button for it.
bool IsButtonKind(K k)
{
    return k == K::PushButton || k == K::DefPushButton || k == K::CheckBox || k == K::AutoCheckBox ||
           k == K::RadioButton || k == K::AutoRadioButton;
}

// A label's text without its mnemonic markers ("&&" stays one "&").
QString LabelText(const std::string& text)
{
    QString out;
    QString in = FromBytes(text);
    for (qsizetype i = 0; i < in.size(); ++i) {
        // Skips the marker and takes the next character as it is: "&Name" becomes "Name" and "A &&
        // B" becomes "A & B". A single "&" at the very end is kept.
        if (in[i] == '&' && i + 1 < in.size())
            ++i;
        out += in[i];
    }
    return out;
}

// Multi-line edit fields keep CR LF line ends in their text; Qt shows LF.
QString ShownMultiline(const std::string& text) { return FromBytes(text).replace("\r\n", "\n"); }
// Works on a copy because replace changes the string in place. Together with ShownMultiline,
// "a\r\nb" goes to "a\nb" and back unchanged.
std::string StoredMultiline(const QString& text) { return ToBytes(QString(text).replace("\n", "\r\n")); }

bool SameItems(const QListWidget& list, const std::vector<std::string>& items)
{
    if (list.count() != static_cast<int>(items.size()))
        return false;
    for (int i = 0; i < list.count(); ++i) {
        if (list.item(i)->text() != FromBytes(items[static_cast<size_t>(i)]))
            return false;
    }
    return true;
}

void RefreshCombo(QComboBox& combo, const afx::WindowState& s)
{
    QStringList items;
    for (const std::string& item : s.items)
        items << FromBytes(item);
    QStringList shown;
    for (int i = 0; i < combo.count(); ++i)
        shown << combo.itemText(i);
    if (shown != items) {
        combo.clear();
        combo.addItems(items);
    }
    // On an editable combo box this also puts the item's text in the edit field, so the state's
    // own text has to be set after it. An index of -1 leaves nothing selected.
    combo.setCurrentIndex(s.curSel);
    if (combo.isEditable() && combo.currentText() != FromBytes(s.text))
        combo.setEditText(FromBytes(s.text));
}

void RefreshList(QListWidget& list, const afx::WindowState& s)
{
    if (!SameItems(list, s.items)) {
        list.clear();
        for (const std::string& item : s.items)
            list.addItem(FromBytes(item));
    }
    // Emits currentRowChanged when the row differs, which is harmless only because Connect's
    // handlers ignore signals during a refresh.
    list.setCurrentRow(s.curSel);
}

// Compares texts only; selection and focus are left out because the caller applies them on every
// refresh. When it returns true the row counts match, which the caller relies on to index both
// sides together.
bool SameRows(const QTreeWidget& tree, const afx::WindowState& s)
{
    if (tree.topLevelItemCount() != static_cast<int>(s.rows.size()))
        return false;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        const afx::ListRow& row = s.rows[static_cast<size_t>(i)];
        for (size_t c = 0; c < row.texts.size(); ++c) {
            if (tree.topLevelItem(i)->text(static_cast<int>(c)) != FromBytes(row.texts[c]))
                return false;
        }
    }
    return true;
}

// Rows are made again only when their texts changed, so that the row the
// user just clicked stays the same item.
void RefreshListControl(QTreeWidget& tree, const afx::WindowState& s)
{
    QStringList headers;
    for (const afx::ListColumn& c : s.columns)
        headers << FromBytes(c.title);
    // Headers are set again only when the column count or the first title differs, so widths the
    // user dragged survive ordinary refreshes. For an empty header list, value(0) gives an empty
    // string instead of failing.
    if (tree.columnCount() != headers.size() || tree.headerItem()->text(0) != headers.value(0)) {
        tree.setColumnCount(static_cast<int>(headers.size()));
        tree.setHeaderLabels(headers);
        for (size_t i = 0; i < s.columns.size(); ++i) {
            if (s.columns[i].width > 0)
                tree.setColumnWidth(static_cast<int>(i), s.columns[i].width);
        }
    }
    if (!SameRows(tree, s)) {
        tree.clear();
        for (const afx::ListRow& row : s.rows) {
            QStringList texts;
            for (const std::string& t : row.texts)
                texts << FromBytes(t);
            // The tree given as parent appends the item and owns it.
            new QTreeWidgetItem(&tree, texts);
        }
    }
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        const afx::ListRow& row = s.rows[static_cast<size_t>(i)];
        QTreeWidgetItem* item = tree.topLevelItem(i);
        item->setSelected((row.state & LVIS_SELECTED) != 0);
        // NoUpdate moves the current row without touching the selection, which was just set from
        // the state row by row.
        if (row.state & LVIS_FOCUSED)
            tree.setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    }
}

// A sample's own colours and font; the font as the edit views draw it.
void ShowLook(QLabel& label, const afx::TextLook& look)
{
    if (!look.custom)
        return;
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, ColourOf(look.foreground));
    palette.setColor(QPalette::Window, ColourOf(look.background));
    label.setPalette(palette);
    // A label does not paint its Window colour unless it fills its own background.
    label.setAutoFillBackground(true);
    label.setFont(CellFontOf(CFont(look.fontName, look.pointSize, 0, 0)).font);
}

}  // namespace

// The unit conversion is made from the template's font, size 8 if there is no template, and must
// be ready before Build places anything. The font is set before Build as well, so that the child
// widgets inherit it and their size hints are measured with it. The CDialog is held by reference
// and is not owned.
TemplateDialog::TemplateDialog(CDialog& dialog, QWidget* parent)
    : QDialog(parent),
      m_dialog(dialog),
      m_units([&] {
          const afx::DialogTemplate* t = dialog.GetTemplate();
          QFont font(t != nullptr ? FromBytes(t->fontName) : QString(), t != nullptr ? t->fontSize : 8);
          return DialogUnits(font);
      }())
{
    if (const afx::DialogTemplate* t = dialog.GetTemplate())
        setFont(QFont(FromBytes(t->fontName), t->fontSize));
    Build();
    RefreshFromState();
}

// Gives null for a null widget, for one in another kind of window, and for one whose window is
// already detached.
CDialog* TemplateDialog::DialogOf(const QWidget* widget)
{
    auto* shown = widget != nullptr ? qobject_cast<const TemplateDialog*>(widget->window()) : nullptr;
    return shown != nullptr && !shown->m_detached ? &shown->m_dialog : nullptr;
}

// May run while a signal handler of this window is still on the stack. The flag makes such
// handlers stop early, and deleteLater keeps the object alive until control is back in the event
// loop; deleting it here would destroy it under them.
void TemplateDialog::Detach()
{
    m_detached = true;
    hide();
    deleteLater();
}

QWidget* TemplateDialog::Control(UINT id) const
{
    auto it = m_widgets.find(id);
    return it != m_widgets.end() ? it->second : nullptr;
}

void TemplateDialog::Build()
{
    const afx::DialogTemplate* t = m_dialog.GetTemplate();
    if (t == nullptr)
        return;
    setWindowTitle(FromBytes(m_dialog.GetWindowText()));
    // Only the template's width and height count; its position is not used.
    setFixedSize(m_units.ToPixels(CRect(0, 0, t->rect.Width(), t->rect.Height())).size());
    for (const afx::ControlTemplate& c : t->controls) {
        QWidget* widget = MakeWidget(c);
        if (widget == nullptr)
            continue;
        QRect place = m_units.ToPixels(c.rect);
        // A combo box's rectangle holds its drop-down list too; the box itself is one line.
        if (c.kind == K::ComboBox)
            place.setHeight(widget->sizeHint().height());
        widget->setGeometry(place);
        widget->setProperty(kControlIdProperty, c.id);
        Connect(widget, c);
        // When controls share an id, the map keeps the last one. The earlier ones stay on screen
        // as MakeWidget left them, since refreshes go through this map.
        m_widgets[c.id] = widget;
    }
}

// Widgets get this window as parent, which owns them. Button texts keep their "&" because Qt marks
// mnemonics the same way, while label and group texts are stripped of it. A kind the switch does
// not know gives null, and Build leaves it out.
QWidget* TemplateDialog::MakeWidget(const afx::ControlTemplate& c)
{
    switch (c.kind) {
    case K::Static: return new QLabel(LabelText(c.text), this);
    case K::GroupBox: return new QGroupBox(LabelText(c.text), this);
    case K::Edit:
        if (c.style & kEditMultiline) {
            auto* edit = new QPlainTextEdit(this);
            edit->setReadOnly((c.style & kEditReadOnly) != 0);
            return edit;
        } else {
            auto* edit = new QLineEdit(this);
            edit->setReadOnly((c.style & kEditReadOnly) != 0);
            if (c.style & ES_NUMBER)
                edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
            return edit;
        }
    case K::PushButton:
    case K::DefPushButton: {
        auto* button = new QPushButton(FromBytes(c.text), this);
        // Otherwise Qt would make whichever button has the focus the default one, and Enter would
        // no longer press the one the template names.
        button->setAutoDefault(false);
        button->setDefault(c.kind == K::DefPushButton || (c.style & BS_DEFPUSHBUTTON));
        return button;
    }
    case K::CheckBox:
    case K::AutoCheckBox: return new QCheckBox(FromBytes(c.text), this);
    case K::RadioButton:
    case K::AutoRadioButton: {
        auto* radio = new QRadioButton(FromBytes(c.text), this);
        radio->setAutoExclusive(false);  // the group's logic decides which one is checked
        return radio;
    }
    case K::ComboBox: {
        auto* combo = new QComboBox(this);
        // The kind is compared as a whole: CBS_DROPDOWNLIST (3) contains the bit of CBS_DROPDOWN
        // (2), so a plain bit test would let the user type into a list-only box.
        combo->setEditable((c.style & kComboKindMask) == CBS_DROPDOWN);
        return combo;
    }
    case K::ListBox: return new QListWidget(this);
    case K::ListControl: {
        auto* tree = new QTreeWidget(this);
        tree->setRootIsDecorated(false);
        tree->setSelectionMode((c.style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                         : QAbstractItemView::ExtendedSelection);
        tree->header()->setSectionsClickable(true);
        // Sends the tree's key presses to eventFilter before the tree handles them.
        tree->installEventFilter(this);
        return tree;
    }
    case K::Window: return new QWidget(this);
    }
    return nullptr;
}

// Every connection made here goes through act, which drops signals raised by a refresh or after
// detaching, passes the action to the dialog, and then brings the window up to date.
void TemplateDialog::Connect(QWidget* widget, const afx::ControlTemplate& c)
{
    const UINT id = c.id;
    auto act = [this](auto&& userAction) {
        if (m_refreshing || m_detached)
            return;
        userAction();
        AfterUserAction();
    };
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        connect(edit, &QLineEdit::textEdited, this,
                [=, this](const QString& text) { act([&] { m_dialog.UserTypeText(id, ToBytes(text)); }); });
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
        // Unlike textEdited, this signal also fires when code sets the text, so without the
        // refresh check a refresh would come back as typing.
        connect(text, &QPlainTextEdit::textChanged, this, [=, this] {
            act([&] { m_dialog.UserTypeText(id, StoredMultiline(text->toPlainText())); });
        });
    } else if (IsButtonKind(c.kind)) {
        connect(static_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, this,
                [=, this] { act([&] { m_dialog.UserClick(id); }); });
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // Fires when the user picks an entry, even the current one again, but not when code
        // changes the index.
        connect(combo, &QComboBox::activated, this,
                [=, this](int index) { act([&] { m_dialog.UserSelectItem(id, index); }); });
        if (combo->isEditable())
            connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                    [=, this](const QString& t) { act([&] { m_dialog.UserTypeText(id, ToBytes(t)); }); });
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        connect(list, &QListWidget::currentRowChanged, this, [=, this](int row) {
            // The row is -1 when the list loses its current item, which is not a choice by the
            // user.
            if (row >= 0)
                act([&] { m_dialog.UserSelectItem(id, row); });
        });
        connect(list, &QListWidget::itemDoubleClicked, this, [=, this] { act([&] { m_dialog.UserDoubleClick(id); }); });
    } else if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
        connect(tree, &QTreeWidget::itemClicked, this, [=, this](QTreeWidgetItem* item) {
            act([&] { m_dialog.UserSelectItem(id, tree->indexOfTopLevelItem(item)); });
        });
        connect(tree, &QTreeWidget::itemDoubleClicked, this, [=, this](QTreeWidgetItem* item) {
            act([&] {
                // The row is selected first, so that the double click acts on the row under the
                // mouse.
                m_dialog.UserSelectItem(id, tree->indexOfTopLevelItem(item));
                m_dialog.UserDoubleClick(id);
            });
        });
        connect(tree->header(), &QHeaderView::sectionClicked, this,
                [=, this](int column) { act([&] { m_dialog.UserColumnClick(id, column); }); });
    }
}

// Returning true keeps the key from the tree, whose own navigation would otherwise move the
// selection a second time. Return, Escape and keys without a virtual key code are left to Qt.
bool TemplateDialog::eventFilter(QObject* watched, QEvent* event)
{
    auto* tree = qobject_cast<QTreeWidget*>(watched);
    if (tree == nullptr || event->type() != QEvent::KeyPress || m_refreshing)
        return QDialog::eventFilter(watched, event);
    UINT vk = VirtualKeyOf(static_cast<QKeyEvent*>(event)->key());
    UINT id = tree->property(kControlIdProperty).toUInt();
    if (vk == 0 || vk == VK_RETURN || vk == VK_ESCAPE)
        return QDialog::eventFilter(watched, event);
    if (vk == VK_UP || vk == VK_DOWN) {
        // Without a current item the index is -1, so Down goes to row 0. Up on row 0 gives -1 and
        // selects nothing, but the key press is still reported below.
        int row = tree->indexOfTopLevelItem(tree->currentItem()) + (vk == VK_UP ? -1 : 1);
        if (row >= 0 && row < tree->topLevelItemCount())
            m_dialog.UserSelectItem(id, row);
    }
    m_dialog.UserListKeyDown(id, static_cast<WORD>(vk));
    AfterUserAction();
    return true;
}

// Text fields are written only when their text differs, because setting it again would move the
// cursor while the user types. The order of the casts matters: a check box is also a
// QAbstractButton and must be caught before the general button case, which knows no third state.
void TemplateDialog::Refresh(QWidget* widget, const afx::WindowState& s)
{
    widget->setEnabled(s.enabled);
    widget->setVisible(s.visible);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // Set before the text, since Qt cuts text to the limit in force. Without a limit of its
        // own the field gets 32767, Qt's default.
        edit->setMaxLength(s.limit > 0 ? s.limit : 32767);
        if (edit->text() != FromBytes(s.text))
            edit->setText(FromBytes(s.text));
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
        // Compared with CR LF line ends as in the state; comparing Qt's LF text would find a
        // difference on every refresh of a text with several lines.
        if (StoredMultiline(text->toPlainText()) != s.text)
            text->setPlainText(ShownMultiline(s.text));
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        // Three states are allowed only while the third is shown, so that a user's clicks
        // otherwise switch between checked and unchecked.
        check->setTristate(s.check == BST_INDETERMINATE);
        check->setCheckState(s.check == BST_CHECKED         ? Qt::Checked
                             : s.check == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                            : Qt::Unchecked);
        check->setText(FromBytes(s.text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // Has no effect on push buttons, which are not checkable.
        button->setChecked(s.check == BST_CHECKED);
        button->setText(FromBytes(s.text));
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        RefreshCombo(*combo, s);
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        RefreshList(*list, s);
    } else if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
        RefreshListControl(*tree, s);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(LabelText(s.text));
        ShowLook(*label, s.look);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(LabelText(s.text));
    }
}

void TemplateDialog::RefreshFromState()
{
    // Stays set for the whole refresh, as nearly every setter below can emit a signal that Connect
    // listens to.
    m_refreshing = true;
    setWindowTitle(FromBytes(m_dialog.GetWindowText()));
    for (auto& [id, widget] : m_widgets) {
        if (const CWnd* control = m_dialog.GetDlgItem(static_cast<int>(id)))
            Refresh(widget, control->State());
    }
    const CWnd* focus = m_dialog.GetFocusedControl();
    // Focus is moved only when the dialog's focused control has changed since the last refresh.
    // Otherwise each refresh would undo a move the user made with Tab or the mouse.
    if (focus != m_focusShown && focus != nullptr) {
        if (QWidget* widget = Control(focus->GetDlgCtrlID()))
            widget->setFocus(Qt::OtherFocusReason);
    }
    m_focusShown = focus;
    m_refreshing = false;
}

// A modeless dialog that ended is destroyed, which takes this window away.
void TemplateDialog::AfterUserAction()
{
    if (m_detached)
        return;
    // Sent before the check whether the dialog still runs, so listeners also hear of the action
    // that ended it.
    emit userActed();
    if (m_dialog.IsRunning()) {
        RefreshFromState();
        return;
    }
    if (m_dialog.IsModeless()) {
        m_dialog.DestroyWindow();
        // Nothing may follow the destruction, since the dialog this window refers to has ended.
        return;
    }
    // A modal dialog that ended closes the window with its own result, which becomes the return
    // value of exec.
    done(static_cast<int>(m_dialog.GetResult()));
}

// Qt calls this for Escape and for the window's close button. The base version is not called: the
// dialog is told of the wish to close, and if it still runs afterwards the window stays open and
// is only refreshed.
void TemplateDialog::reject()
{
    if (m_detached)
        return;
    if (m_dialog.IsRunning())
        m_dialog.UserClose();
    AfterUserAction();
}

}  // namespace vedra
