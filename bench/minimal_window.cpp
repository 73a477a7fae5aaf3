// The reference a run is measured against: a fixed main window the size of
// Telvaro's client area, with three menus and a status bar, whose white canvas
// gets one antialiased line per tick and is repainted whole. A click on the
// canvas starts the ticks, the next click stops them; nothing ticks before.
//   bench_minimal_window [INTERVAL_MS]   (default 16)
#include <QApplication>
#include <QElapsedTimer>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTimer>
#include <QWidget>
#include <cmath>

namespace {

class Canvas : public QWidget {
public:
    explicit Canvas(int interval, QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        timer_.setInterval(interval);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { update(); });
    }

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        if (timer_.isActive()) {
            timer_.stop();
        } else {
            clock_.start();
            timer_.start();
        }
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const double t = clock_.isValid() ? clock_.nsecsElapsed() / 1e9 : 0;
        const double angle = 0.3 * std::cos(3.5 * t);
        const QPointF pivot(width() / 4.0, 20);
        const double length = height() * 0.6;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(pivot, pivot + QPointF(length * std::sin(angle), length * std::cos(angle)));
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const int interval = argc > 1 ? std::max(1, std::atoi(argv[1])) : 16;

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("minimal"));
    for (const char* title : {"&Файл", "&Инструменты", "&Справка"})
        window.menuBar()->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("&OK"));
    window.statusBar()->showMessage(QStringLiteral("Готово"));
    window.statusBar()->setSizeGripEnabled(false);
    auto* canvas = new Canvas(interval, &window);
    canvas->setFixedSize(473, 395 - window.statusBar()->sizeHint().height());
    window.setCentralWidget(canvas);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    window.show();
    return app.exec();
}
