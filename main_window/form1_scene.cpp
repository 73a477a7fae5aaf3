// The swing scene in the box Majatnik.
#include "form1.h"

#include "layout_kit.h"

#include <QFrame>

void Form1::buildScene()
{
    Majatnik = new QFrame(centralWidget());
    // The box ends at 120 + 2412 = 2532 across and 720 + 2772 = 3492 down. That leaves 108 units
    // to the parameter panel at 2640 and to the graph box at 3600.
    platform::place(Majatnik, QStringLiteral("Majatnik"), 120, 720, 2412, 2772);
    Majatnik->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Majatnik->setLineWidth(2);
    Majatnik->setAutoFillBackground(true);
    QPalette white = Majatnik->palette();
    white.setColor(QPalette::Window, Qt::white);
    Majatnik->setPalette(white);
}

void Form1::DrawString() {}
void Form1::DrawBall() {}
void Form1::DrawGravity() {}
void Form1::DrawTension() {}
void Form1::PlaceTLabel() {}
void Form1::PlaceMgLabel() {}
void Form1::DrawStartLine() {}
