/*
 * Copies framework menus into Qt menus and stores each command id in its action's data, where
 * CommandOf finds it again. FillMenu descends into popups by calling itself; FillMenuBar fills the
 * top level and refills each popup as it opens.
 */
#include "host/qt/QtMenus.h"

#include "host/qt/QtText.h"

#include <QMenuBar>

namespace vedra {

// Command 0 also stands for a null action, as when a popup menu is dismissed without a choice.
UINT CommandOf(const QAction* action) { return action != nullptr ? action->data().toUInt() : 0; }

void FillMenu(QMenu& target, const CMenu& menu)
{
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        const afx::MenuItem* item = menu.FindItem(static_cast<UINT>(i), MF_BYPOSITION);
        if (item->flags & MF_SEPARATOR) {
            target.addSeparator();
            continue;
        }
        if (item->popup) {
            QMenu* sub = target.addMenu(FromBytes(item->text));
            FillMenu(*sub, *item->popup);
            sub->setEnabled(!(item->flags & (MF_GRAYED | MF_DISABLED)));
            continue;
        }
        QAction* action = target.addAction(FromBytes(item->text));
        action->setData(item->id);
        action->setEnabled(!(item->flags & (MF_GRAYED | MF_DISABLED)));
        // Checkable only while checked, so other items show no empty box. This must come before
        // setChecked, which has no effect on an action that is not checkable.
        action->setCheckable((item->flags & MF_CHECKED) != 0);
        action->setChecked((item->flags & MF_CHECKED) != 0);
    }
}

void FillMenuBar(QMenuBar& bar, CMenu& menu, PopupOpening onOpening)
{
    bar.clear();
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        CMenu* popup = menu.GetSubMenu(i);
        std::string text;
        menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        if (popup == nullptr) {
            QAction* action = bar.addAction(FromBytes(text));
            action->setData(menu.GetMenuItemID(i));
            continue;
        }
        QMenu* shown = bar.addMenu(FromBytes(text));
        // The lambda keeps the popup's pointer, so the framework's menu must outlive these Qt
        // menus. Clearing first keeps the items from appearing twice.
        QObject::connect(shown, &QMenu::aboutToShow, shown, [shown, popup, onOpening] {
            if (onOpening)
                onOpening(*popup);
            shown->clear();
            FillMenu(*shown, *popup);
        });
        FillMenu(*shown, *popup);
    }
}

}  // namespace vedra
