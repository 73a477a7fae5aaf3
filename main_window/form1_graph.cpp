// The graph panel in the box Picture1.
#include "form1.h"

#include "layout_kit.h"

#include <QFrame>

void Form1::buildGraphPanel()
{
    Picture1 = new QFrame(centralWidget());
    platform::place(Picture1, QStringLiteral("Picture1"), 120, 3600, 5420, 1932);
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture1->setLineWidth(2);
    Picture1->setAutoFillBackground(true);
    // The palette is copied, changed and set back, as palette() gives a read-only reference. Only
    // the Window role turns white, so the sunken frame keeps its shades.
    QPalette white = Picture1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Picture1->setPalette(white);
}

void Form1::PlotPhi() {}
void Form1::PlotVelocity() {}
void Form1::ClearGraphs() {}
