// kesora-gallery OUTDIR [ja|en]: opens every window and dialog of the program with sample data,
// off screen, and saves each as a PNG, with the first page of a sample printout, so that anyone
// can look at the whole program without a display, in either language.
#include "Gallery.h"
#include "gui/common/Resources.h"
#include "gui/main/UiTranslations.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <cstdio>

using namespace kesora;

namespace {

QDir g_out;
int g_saved = 0;

void save(const QImage &picture, const QString &name)
{
    const QString path = g_out.filePath(name + QStringLiteral(".png"));
    if (picture.save(path)) {
        ++g_saved;
        std::printf("%s\n", qPrintable(path));
    } else {
        std::fprintf(stderr, "kesora-gallery: cannot write %s\n", qPrintable(path));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QString language = argc == 3 ? QString::fromLatin1(argv[2]) : QStringLiteral("ja");
    if ((argc != 2 && argc != 3) || (language != u"ja" && language != u"en")) {
        std::fprintf(stderr, "usage: kesora-gallery OUTDIR [ja|en]\n");
        return 2;
    }
    g_out = QDir(QString::fromLocal8Bit(argv[1]));
    if (!g_out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "kesora-gallery: cannot create %s\n", argv[1]);
        return 1;
    }
    initGuiResources();
    const UiTranslations translations(language == u"en" ? UiLanguage::English : UiLanguage::Japanese);

    openEveryWindow(
        [](QWidget &window, const char *name) {
            window.show();
            QApplication::processEvents();
            save(window.grab().toImage(), QString::fromLatin1(name));
            window.hide();
        },
        [](const QImage &page) { save(page, QStringLiteral("printed-page")); });
    std::printf("%d pictures\n", g_saved);
    return g_saved == 15 ? 0 : 1;
}
