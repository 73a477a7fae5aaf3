/*
 * Builds a status line from a frame and one sunken label; the text is set on that label and read
 * back from it, so no second copy can fall out of step.
 */
#include "status_bar.h"

#include <QHBoxLayout>
#include <QLabel>

namespace platform {

StatusBar::StatusBar(QWidget* parent) : QFrame(parent), panel_(new QLabel(this))
{
    setAccessibleName(QStringLiteral("Строка состояния"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Without this, text that looks like HTML would be rendered as markup.
    panel_->setTextFormat(Qt::PlainText);
    panel_->setIndent(3);
    panel_->setMinimumWidth(1); // long sentences are cut, never widen the window
    panel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(panel_);
}

void StatusBar::setSimpleText(const QString& text)
{
    panel_->setText(text);
}

QString StatusBar::simpleText() const
{
    return panel_->text();
}

} // namespace platform
