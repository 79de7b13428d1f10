#include "JapaneseDates.h"

#include "base/DataText.h"

#include <QDateEdit>
#include <QLocale>

namespace kesora {

void setJapaneseDateStyle(QDateEdit &edit, DateStyle style)
{
    // The session's LANG must not decide: under English the long date had a weekday and
    // month names, under Japanese the weekday nearly filled the field.
    edit.setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    // The long date is the claim form's date, written as the printed form writes it.
    edit.setDisplayFormat(style == DateStyle::Long ? QStringLiteral(DATA_TEXT("yyyy年M月d日"))
                                                   : QStringLiteral("yyyy/MM/dd"));
}

} // namespace kesora
