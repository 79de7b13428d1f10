#pragma once

#include <QUrl>

#include <functional>

class QWidget;

namespace kesora {

/// Opens web and mail addresses in the user's programs. Tests install an opener so nothing
/// is started.
class UrlOpener
{
public:
    using Opener = std::function<bool(const QUrl &url)>;

    /// True when the address was handed to a program.
    static bool open(const QUrl &url);
    /// Replaces the opener; an empty function restores the desktop's.
    static void setOpener(Opener opener);
};

/// Opens the address, showing "起動に失敗しました。" when no program took it.
void OpenUrlOrComplain(const QUrl &url, QWidget *parent);

} // namespace kesora
