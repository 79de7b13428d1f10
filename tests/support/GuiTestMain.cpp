// Test programs with widgets start here: the offscreen platform, no box may block.
#include "TestEnvironment.h"
#include "gui/common/MessageBox.h"
#include "gui/common/Resources.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    kesora::test::setUpTestEnvironment(home);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("KesoraTests"));
    QApplication::setApplicationName(QStringLiteral("KesoraTests"));
    kesora::initGuiResources();
    // A test that forgets to answer a box fails instead of hanging.
    kesora::MessageBox::setAnswerer([](const QString &text, QMessageBox::Icon) {
        ADD_FAILURE() << "unexpected message box: " << text.toStdString();
        return QMessageBox::Cancel;
    });
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
