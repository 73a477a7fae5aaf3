#pragma once

#include "main_window/form1.h"
#include "main_window/graph_panel.h"
#include "main_window/picture_box.h"
#include "main_window/scene.h"
#include "platform/testing/fake_platform.h"

#include <QCheckBox>
#include <QColor>
#include <QImage>
#include <QScrollBar>
#include <QTimer>
#include <QtGlobal>

// A main window on the fake platform whose tick runs only when the test calls
// it: the timer still starts and stops with the run, but its ticks reach nothing.
struct FormFixture {
    platform::testing::FakePlatform fake;
    Form1 window{fake.platform()};

    FormFixture() { find<QTimer>("Timer1")->blockSignals(true); }

    template <class Child>
    Child* find(const char* name) const
    {
        auto* child = window.findChild<Child*>(QString::fromLatin1(name));
        if (!child)
            qFatal("no child %s", name);
        return child;
    }
    LineElement* line(const char* name) const { return find<LineElement>(name); }
    ShapeElement* shape(const char* name) const { return find<ShapeElement>(name); }
    LabelElement* label(const char* name) const { return find<LabelElement>(name); }
    PictureBox* box(const char* name) const { return find<PictureBox>(name); }

    // Moves the scroll bars as the learner would.
    void setParameters(int phi0, int lengthCm)
    {
        find<QScrollBar>("HScroll1")->setValue(phi0);
        find<QScrollBar>("HScroll2")->setValue(lengthCm);
    }
    void chooseGraphs(bool phi, bool velocity)
    {
        find<QCheckBox>("gr1")->setChecked(phi);
        find<QCheckBox>("gr2")->setChecked(velocity);
    }
    void tickAfter(double seconds)
    {
        fake.clock.advance(seconds);
        window.Timer1_Timer();
    }
};

// What a box shows, as the learner would see it.
inline QImage shown(const PictureBox* box)
{
    return const_cast<PictureBox*>(box)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline bool isRed(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 90 && qBlue(c) < 90;
}

inline bool isGreen(QRgb c)
{
    return qGreen(c) > 90 && qRed(c) < 70 && qBlue(c) < 70;
}

inline bool isBlue(QRgb c)
{
    return qBlue(c) > 150 && qRed(c) < 70 && qGreen(c) < 70;
}
