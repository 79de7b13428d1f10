#pragma once

#include <QLocale>
#include <QProcessEnvironment>
#include <QString>

namespace kesora {

/// The languages the windows speak. Japanese is the source language of every text.
enum class UiLanguage {
    Japanese,
    English,
};

/// The language of the windows: the setting ("ja", "en") when it forces one, otherwise the
/// desktop's: English when its language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, the first one
/// set) is English, Japanese for everything else, C and POSIX included.
UiLanguage chooseUiLanguage(const QString &setting,
                            const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

/// The locale that goes with the language (calendars, standard dialogs).
QLocale uiLocale(UiLanguage language);

} // namespace kesora
