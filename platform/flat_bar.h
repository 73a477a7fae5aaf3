#pragma once

#include <QWidget>

namespace platform {

class FileOpener;

// Our stand-in for the flat toolbar control: image buttons that report their index.
class FlatBar : public QWidget {
    Q_OBJECT
public:
    explicit FlatBar(QWidget* parent = nullptr);

    // The four set-up calls the main window makes at load. They change nothing visible.
    void beginSetup();
    void attachToWindow();
    qintptr hostHandle() const;
    void finishSetup(qintptr host, const QString& text, qint32 flags, qint16 height);

signals:
    void buttonClicked(int index);
};

} // namespace platform
