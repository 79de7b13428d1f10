#include "gui/common/JapaneseDates.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QLocale>

namespace kesora {

void setJapaneseDateStyle(QDateEdit &edit, DateStyle style)
{
    // The session's LANG must not decide: under English the long date had a weekday and
    // month names, under Japanese the weekday nearly filled the field. The catalogue does:
    // the calendar's locale and the long date are texts the English catalogue translates.
    edit.setLocale(QLocale(QCoreApplication::translate("kesora::JapaneseDates", "ja_JP")));
    edit.setDisplayFormat(style == DateStyle::Long
                              ? QCoreApplication::translate("kesora::JapaneseDates", "yyyy年M月d日")
                              : QStringLiteral("yyyy/MM/dd"));
}

} // namespace kesora
