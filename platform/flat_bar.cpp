/*
 * Keeps the toolbar's set-up calls available without effect: their bodies are empty, and
 * hostHandle() returns 0.
 */
#include "flat_bar.h"

namespace platform {

FlatBar::FlatBar(QWidget* parent) : QWidget(parent) {}

void FlatBar::beginSetup() {}

void FlatBar::attachToWindow() {}

qintptr FlatBar::hostHandle() const
{
    return 0;
}

void FlatBar::finishSetup(qintptr, const QString&, qint32, qint16) {}

} // namespace platform
