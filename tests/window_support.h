#pragma once

// Helpers for tests that open top-level windows, which delete themselves on close.

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace testing_support {

// Runs the deletions that closing windows have asked for.
inline void settleDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Deletes every window a test left open, so the next test starts with none.
inline void deleteTopLevelWindows()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (!widget->parentWidget())
            windows << widget;
    qDeleteAll(windows);
    settleDeletes();
}

} // namespace testing_support
