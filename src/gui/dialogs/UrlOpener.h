#pragma once

class QUrl;
class QWidget;

namespace kesora {

/// Hands web and mail addresses to the desktop; tests install their own so nothing opens.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    /// False when the desktop could not open it.
    virtual bool openUrl(const QUrl &url) = 0;

    static UrlOpener &current();
    /// Installs an opener (not owned); nullptr restores the desktop's.
    static void install(UrlOpener *opener);
};

/// Opens the address, showing "起動に失敗しました。" when the desktop cannot.
void OpenUrlOrComplain(const QUrl &url, QWidget *parent);

} // namespace kesora
