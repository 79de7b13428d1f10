#include "MainWindow.h"

#include <QApplication>

#include <clocale>

int main(int argc, char *argv[])
{
    std::setlocale(LC_ALL, "");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kesora"));
    QApplication::setApplicationVersion(QStringLiteral(KESORA_VERSION));
    kesora::MainWindow window;
    window.show();
    return app.exec();
}
