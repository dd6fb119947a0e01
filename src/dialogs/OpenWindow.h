#pragma once
#include <QApplication>
#include <QList>
#include <QWidget>

// The open window of kind T owned by `owner` (a top-level one without owner when owner is
// null), or null. A closed window that waits hidden for its deletion is no longer open.
template <class T> T* findOpenWindow(QWidget* owner)
{
    QList<T*> candidates;
    if (owner) {
        candidates = owner->findChildren<T*>(QString(), Qt::FindDirectChildrenOnly);
    } else {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<T*>(w); window && !window->parentWidget())
                candidates.push_back(window);
        }
    }
    for (T* window : candidates) {
        if (!window->isHidden())
            return window;
    }
    return nullptr;
}
