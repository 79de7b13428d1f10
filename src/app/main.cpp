#include "core/card/PcscApi.h"
#include "gui/main/CNorvaneApp.h"

#include <QApplication>

#include <clocale>

int main(int argc, char *argv[])
{
    std::setlocale(LC_ALL, ""); // local time and the user's code page, as the files expect
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kesora"));
    QApplication::setApplicationVersion(QStringLiteral(KESORA_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Halvex"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kesora")); // ties the window to its menu entry
    return kesora::CNorvaneApp(kesora::systemPcscApi()).run(QApplication::arguments());
}
