// Every test program starts here: fixed time zone (local-time rules are part of what is
// tested), a Qt application object, and a private HOME so no test touches the user's files.
#include <QCoreApplication>
#ifdef KESORA_TEST_GUI
#include <QGuiApplication>
using TestApplication = QGuiApplication; // fonts and painting, on the offscreen platform
#else
using TestApplication = QCoreApplication;
#endif
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>

int main(int argc, char **argv)
{
    setenv("TZ", "Asia/Tokyo", 1);
    tzset();
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    setenv("HOME", home.path().toLocal8Bit().constData(), 1);
    setenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit().constData(), 1);
    setenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toLocal8Bit().constData(), 1);
    std::setlocale(LC_ALL, "C.UTF-8");
    QStandardPaths::setTestModeEnabled(true);
#ifdef KESORA_TEST_GUI
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
#endif
    TestApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("KesoraTests"));
    QCoreApplication::setApplicationName(QStringLiteral("KesoraTests"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
