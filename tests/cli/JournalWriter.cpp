// Keeps card reads in a journal one after another until it is killed, printing the number of
// each read once its write is committed. Usage: test_journal_writer JOURNAL FIRST_READ
// Read n holds the 20 records with serials 20 n + 1 to 20 n + 20 of one card.
#include "HistoryBlocks.h"
#include "core/journal/CardJournal.h"

#include <QCoreApplication>

#include <cstdio>

using namespace kesora;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3)
        return 2;
    CardJournal journal;
    if (!journal.open(args[1])) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(args[1]));
        return 1;
    }
    for (int n = args[2].toInt();; ++n) {
        JournalRead read;
        read.idm = {1, 2, 3, 4, 5, 6, 7, 8};
        read.readAt = 1700000000 + n;
        for (int serial = 20 * n + 20; serial > 20 * n; --serial)
            read.history.append(test::makeBlock(
                {.p6 = 0x25, .p7 = 10, .p8 = 0x25, .p9 = 11, .balance = 60000 - serial % 60000, .serial = serial}));
        if (journal.recordRead(read) < 0) {
            std::fprintf(stderr, "read %d: %s\n", n, qPrintable(journal.lastError()));
            return 1;
        }
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
}
