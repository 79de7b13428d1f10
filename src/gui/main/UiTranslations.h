#pragma once

#include "gui/main/UiLanguage.h"

#include <QLocale>
#include <QString>
#include <QTranslator>

#include <memory>
#include <vector>

namespace kesora {

/// The folder of Qt's own catalogues on this system.
QString qtTranslationsFolder();

/// Every window text in one language for as long as it lives: our own catalogue (Japanese is
/// the source language, so it needs none), Qt's own texts (standard buttons, file, print and
/// preview dialogs, context menus: "qtbase" in the folder; English needs none) and the default
/// locale that calendars follow. A missing catalogue leaves its texts in their source language
/// and one line says so.
class UiTranslations
{
public:
    explicit UiTranslations(UiLanguage language, const QString &qtFolder = qtTranslationsFolder());
    ~UiTranslations();
    UiTranslations(const UiTranslations &) = delete;
    UiTranslations &operator=(const UiTranslations &) = delete;

    /// Whether every catalogue the language needs was found.
    bool complete() const { return m_complete; }

private:
    bool install(const QLocale &locale, const QString &catalogue, const QString &folder);

    bool m_complete = true;
    QLocale m_previousDefault;
    std::vector<std::unique_ptr<QTranslator>> m_translators;
};

} // namespace kesora
