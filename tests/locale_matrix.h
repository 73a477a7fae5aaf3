#pragma once

// The locales that every test showing or reading numbers runs under, each with
// the decimal mark its users write (a fact of the locale, not asked of Qt).

#include <QChar>
#include <QList>
#include <QLocale>
#include <QString>

namespace testing_support {

struct MatrixLocale {
    const char* name;
    QLocale locale;
    QChar mark;
};

inline QList<MatrixLocale> matrixLocales()
{
    return {
        {"ru_RU", QLocale(QLocale::Russian, QLocale::Russia), QChar(u',')},
        {"en_US", QLocale(QLocale::English, QLocale::UnitedStates), QChar(u'.')},
        {"de_DE", QLocale(QLocale::German, QLocale::Germany), QChar(u',')},
        {"C", QLocale::c(), QChar(u'.')},
    };
}

// A number written with a point, in the locale's mark.
inline QString withMark(QString pointText, QChar mark)
{
    return pointText.replace(QChar(u'.'), mark);
}

// Digits only from 0 to 9, as every one of these locales writes them.
inline bool hasOnlyWesternDigits(const QString& text)
{
    for (const QChar c : text)
        if (c.isDigit() && (c < QChar(u'0') || c > QChar(u'9')))
            return false;
    return true;
}

} // namespace testing_support
