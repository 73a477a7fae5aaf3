/*
 * Converts numbers to and from text through a default-constructed QLocale, made anew on each call,
 * so a changed default locale applies from the next call.
 */
#include "forms/locale_numbers.h"

#include <QLocale>

namespace forms {

QString localeReadout(double x, swing::ReadoutMode mode)
{
    return QString::fromStdString(swing::FormatReadout(x, mode, QLocale().decimalPoint().toStdString()));
}

double localeNumber(const QString& text)
{
    return QLocale().toDouble(text);
}

QString localeShortest(double x)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(x, 'g', QLocale::FloatingPointShortest);
}

} // namespace forms
