// The energy bars in the box Picture2.
#include "form1.h"

#include "layout_kit.h"

#include <QFrame>

void Form1::buildEnergyPanel()
{
    Picture2 = new QFrame(centralWidget());
    platform::place(Picture2, QStringLiteral("Picture2"), 5640, 840, 1332, 1995);
    Picture2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture2->setLineWidth(2);
    // Qt fills the box with its palette's Window colour only while this is on; without it the
    // parent's background would show instead of the white set below.
    Picture2->setAutoFillBackground(true);
    QPalette white = Picture2->palette();
    white.setColor(QPalette::Window, Qt::white);
    Picture2->setPalette(white);
}

void Form1::ShowPotential() {}
void Form1::ShowKinetic() {}
