#include "tools/frm_about.h"

#include "forms/layout_kit.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <cstdint>
#include <optional>
#include <vector>

using forms::place;
using forms::placeLabel;
using platform::Registry;

namespace {

const QString SysInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString SysInfoValue = QStringLiteral("PATH");
const QString SysInfoLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString SysInfoLocationValue = QStringLiteral("MSINFO");
const QString SysInfoProgram = QStringLiteral("\\MSINFO32.EXE");
const QString SysInfoUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

// The largest value read, in bytes, a final NUL included.
constexpr std::size_t MaxValueBytes = 1024;

// A horizontal line from (left, top) to (right, top) in twips, thickness in pixels.
QFrame* placeLine(QWidget* parent, const QString& name, double left, double top, double right, int thickness,
                  const QColor& colour)
{
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::NoFrame);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, colour);
    line->setPalette(pal);
    const int x = forms::px(left);
    line->setGeometry(x, forms::px(top), forms::px(right) - x, thickness);
    return line;
}

std::string registryText(const QString& text)
{
    return text.toUtf8().toStdString();
}

} // namespace

frmAbout::frmAbout(platform::Platform platform, QWidget* parent) : QDialog(parent), platform_(platform)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("О программе..."));
    QIcon icon;
    icon.addFile(QStringLiteral(":/images/about_icon16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/images/about_icon32.png"), QSize(32, 32));
    setWindowIcon(icon);
    setWindowFlags(platform_.windows.secondaryWindowType() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFont(forms::formFont());
    setFixedSize(forms::twipSize(5880, 3564));
    move(forms::twipPoint(1788, 1872));

    // The same button face as the main window; the etched separator needs it to show.
    forms::useButtonFace(this);

    Image1 = new QLabel(this);
    // The picture is stretched to the control, so a scaled screen gets the
    // drawing made at twice the size: shrunk, it stays sharp; blown up, it would blur.
    // Loaded by its file name, every opening shares one cached pixmap; an icon's
    // pixmap would leave a scaled copy in the pixmap cache at each opening.
    Image1->setPixmap(QPixmap(devicePixelRatioF() > 1 ? QStringLiteral(":/images/about_pendulum@2x.png")
                                                      : QStringLiteral(":/images/about_pendulum.png")));
    Image1->setScaledContents(true);
    place(Image1, QStringLiteral("Image1"), 120, 120, 1545, 2175);

    // The platform line says what this build runs on.
    Label4 = placeLabel(this, QStringLiteral("Label4"), platform_.build.systemLine(), 1800,
                        240, 2745, 150, forms::font(QStringLiteral("Arial"), 6, forms::Bold));
    Line2 = placeLine(this, QStringLiteral("Line2"), 1800, 481, 5760, 1, Qt::black);

    QFont titleFont = forms::font(QStringLiteral("Times New Roman"), 13.8, forms::Bold);
    titleFont.setStyleHint(QFont::Serif);
    Label5 = placeLabel(this, QStringLiteral("Label5"), QStringLiteral("Телваро"), 1800, 615, 3345, 300, titleFont);
    Label6 = placeLabel(this, QStringLiteral("Label6"), QStringLiteral("(свободные колебания)"), 1800, 960, 2565,
                        255, forms::font(QStringLiteral("Arial"), 10.8, forms::Bold | forms::Italic));
    lblVersion = placeLabel(this, QStringLiteral("lblVersion"), QStringLiteral("Версия " TELVARO_VERSION), 1800, 1320, 825,
                            195, forms::formFont());
    Line3 = placeLine(this, QStringLiteral("Line3"), 1800, 1564, 5760, 1, Qt::black);

    placeLabel(this, QStringLiteral("lblSubject"), QStringLiteral("Модель свободных затухающих колебаний"), 1800,
               1680, 3960, 195, forms::formFont());
    placeLabel(this, QStringLiteral("lblSubject2"), QStringLiteral("математического маятника."), 1800, 1920,
               3960, 195, forms::formFont());
    placeLabel(this, QStringLiteral("lblPurpose"), QStringLiteral("Учебная программа для уроков физики."), 1800,
               2160, 3960, 195, forms::formFont());

    // Grey over white: an etched groove across the window.
    Line1[1] = placeLine(this, QStringLiteral("Line1"), 90, 2451, 5760, 1, QColor(0x80, 0x80, 0x80));
    Line1[0] = placeLine(this, QStringLiteral("Line1"), 120, 2466, 5760, 2, Qt::white);
    Line1[1]->setProperty("index", 1);
    Line1[0]->setProperty("index", 0);

    // The rights notice fills the corner left of the buttons, wrapped: holder,
    // licence, Qt's licence and where the texts are.
    QLabel* copyright = placeLabel(
        this, QStringLiteral("lblCopyright"),
        QStringLiteral("© 2026 Авторы программы «Телваро». Лицензия: GNU GPL-3.0 или более поздняя. "
                       "Библиотека Qt используется по лицензии GNU LGPL-3. ")
            + platform_.build.licenceTexts(),
        120, 2628, 4080, 3564 - 2628 - 60, forms::font(QStringLiteral("Arial"), 7), forms::Sizing::Fixed);
    copyright->setWordWrap(true);
    copyright->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    place(cmdOK, QStringLiteral("cmdOK"), 4320, 2625, 1260, 345);
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    cmdSysInfo = new QPushButton(QStringLiteral("О &системе..."), this);
    place(cmdSysInfo, QStringLiteral("cmdSysInfo"), 4320, 3075, 1245, 345);
    // A focused button takes Enter for itself, as on any desktop dialog.
    cmdSysInfo->setAutoDefault(true);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);

    // Only the buttons take the focus; OK first, so it has it on opening.
    setTabOrder(cmdOK, cmdSysInfo);
    cmdOK->setFocus();
}

void frmAbout::cmdOK_Click()
{
    close();
}

void frmAbout::cmdSysInfo_Click()
{
    StartSysInfo();
}

void frmAbout::StartSysInfo()
{
    try {
        QString SysInfoPath;
        if (GetKeyValue(Registry::LocalMachine, SysInfoKey, SysInfoValue, SysInfoPath)) {
            // The stored text is the tool's full path: started as it is.
            if (platform_.programs.start(SysInfoPath, platform::NormalFocus))
                return;
        } else if (GetKeyValue(Registry::LocalMachine, SysInfoLocationKey, SysInfoLocationValue, SysInfoPath)) {
            const QString program = SysInfoPath + SysInfoProgram;
            if (!platform_.files.lookUp(program).isEmpty() && platform_.programs.start(program, platform::NormalFocus))
                return;
        }
    } catch (const std::exception&) {
        // Any error on the way to the tool ends in the same message as a missing tool.
    }
    platform_.messages.show(this, SysInfoUnavailable, QString(), platform::NoIcon);
}

bool frmAbout::GetKeyValue(Registry::Root KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                           QString& KeyVal)
{
    // The registry opens the key for reading only: under HKEY_LOCAL_MACHINE an
    // ordinary user has no other rights.
    const std::optional<platform::RegistryValue> value =
        platform_.registry.read(KeyRoot, registryText(KeyName), registryText(SubKeyRef));
    // A longer value counts as not found.
    if (!value || value->data.size() > MaxValueBytes) {
        KeyVal.clear();
        return false;
    }
    const std::vector<unsigned char>& bytes = value->data;
    if (bytes.empty())
        throw RegistryValueError("registry value has no data");

    // A text stored with its terminator loses exactly that one byte.
    const std::size_t kept = bytes.back() == 0 ? bytes.size() - 1 : bytes.size();
    switch (value->type) {
    case Registry::TextType:
        KeyVal = QString::fromUtf8(QByteArrayView(reinterpret_cast<const char*>(bytes.data()), qsizetype(kept)));
        break;
    case Registry::DwordType: {
        // Low byte first; a value shorter than four bytes reads as if filled with zeros.
        std::uint32_t number = 0;
        for (std::size_t i = 0; i < 4 && i < bytes.size(); ++i)
            number |= std::uint32_t(bytes[i]) << (8 * i);
        KeyVal = QString::number(number);
        break;
    }
    default:
        break;
    }
    return true;
}
