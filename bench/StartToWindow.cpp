// The program's start up to its main window's first paint, then it quits: timed from outside as a
// whole process, once with no claim and once with a claim on the command line, e.g.
//   bench_start_window            and    bench_start_window claim.ent
// Everything else is the program's own start (settings, document, window, the claim's reading),
// in a home of its own in a temporary folder: a fresh account's start, which leaves nothing behind.
#include "PrivateHome.h"
#include "core/card/PcscApi.h"
#include "gui/main/CNorvaneApp.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <clocale>

namespace {

// Quits once the first top-level window has painted (the paint pass of its children finishes
// before the queued quit runs).
class QuitAfterFirstPaint : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow()) {
            m_seen = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char *argv[])
{
    const kesora::bench::PrivateHome home;
    if (!home.isValid())
        return 1;
    std::setlocale(LC_ALL, "");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kesora"));
    QApplication::setOrganizationName(QStringLiteral("Halvex"));
    QuitAfterFirstPaint quitter;
    app.installEventFilter(&quitter);
    return kesora::CNorvaneApp(kesora::systemPcscApi()).run(QApplication::arguments());
}
