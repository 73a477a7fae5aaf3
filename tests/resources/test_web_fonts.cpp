// The browser build's bundled faces: each file is a Liberation Sans face, and
// the faces the windows ask for resolve to them, in every style they use
// (regular, bold and bold italic: no window writes Arial in plain italic).
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTest>

// Registers the four bundled font files, then asks the font database which face it really picks
// for a requested family and style. Qt Test runs the slots in declaration order, and filesLoad()
// never removes what it adds, so its faces are still registered when facesResolve() makes its
// requests. The last slot looks at the application's default font instead of a requested one.
class WebFontsTest : public QObject {
    Q_OBJECT
private slots:
    void filesLoad_data();
    void filesLoad();
    void facesResolve_data();
    void facesResolve();
    void defaultFontIsTheDesktops();
};

void WebFontsTest::filesLoad_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("style");
    QTest::newRow("regular") << ":/web-fonts/LiberationSans-Regular.ttf" << "Regular";
    QTest::newRow("bold") << ":/web-fonts/LiberationSans-Bold.ttf" << "Bold";
    QTest::newRow("bold italic") << ":/web-fonts/LiberationSans-BoldItalic.ttf" << "Bold Italic";
}

void WebFontsTest::filesLoad()
{
    QFETCH(QString, file);
    QFETCH(QString, style);
    const int id = QFontDatabase::addApplicationFont(file);
    QVERIFY2(id >= 0, qPrintable(file));
    QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList(QStringLiteral("Liberation Sans")));
    // The styles are those of the whole family, files added by earlier rows included, so each row
    // looks for its own style and not for an exact list.
    QVERIFY(QFontDatabase::styles(QStringLiteral("Liberation Sans")).contains(style));
}

void WebFontsTest::facesResolve_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Arial") << "Arial" << false << false << "Liberation Sans";
    QTest::newRow("Arial bold") << "Arial" << true << false << "Liberation Sans";
    QTest::newRow("Arial bold italic") << "Arial" << true << true << "Liberation Sans";
    // Bold is requested, but for this fallback only the family is compared.
    QTest::newRow("MS Sans Serif, as on the Linux desktop") << "MS Sans Serif" << true << false << "DejaVu Sans";
}

void WebFontsTest::facesResolve()
{
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QString, shown);
    QFont font(family, 8, bold ? QFont::Bold : QFont::Normal, italic);
    // QFont keeps the family that was asked for; QFontInfo tells which one was matched.
    const QFontInfo info(font);
    QCOMPARE(info.family(), shown);
    if (shown == QLatin1String("Liberation Sans")) { // real faces, not synthesised ones
        QCOMPARE(info.bold(), bold);
        QCOMPARE(info.italic(), italic);
        // The filter matches substrings: "Bold" keeps "Bold" and "Bold Italic", so the plain style
        // has to come first in the list. With no match, value(0) gives an empty string.
        QCOMPARE(info.styleName(), QFontDatabase::styles(shown).filter(
            bold && italic ? "Bold Italic" : bold ? "Bold" : italic ? "Italic" : "Regular").value(0));
    }
}

// What menus, message boxes and the help show: the Linux desktop's default.
void WebFontsTest::defaultFontIsTheDesktops()
{
    const QFont font = QGuiApplication::font();
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("DejaVu Sans"));
    // This would be -1 for a font sized in pixels.
    QCOMPARE(font.pointSizeF(), 9.0);
}

QTEST_MAIN(WebFontsTest)
#include "test_web_fonts.moc"
