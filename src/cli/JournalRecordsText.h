#pragma once

#include "core/journal/JournalTypes.h"

#include <QJsonArray>
#include <QString>

namespace kesora {
class Notifier;
}

namespace kesora::cli {

/// The journal's records as `journal list --json` prints them: one object per record with the
/// card, serial, date, balance, fare (null when the older record was never seen), the place
/// codes and the names the station database gives them (null without a database), when a read
/// first saw it and when it was printed (null when never).
QJsonArray journalRecordsJson(const QList<JournalRecord> &records, const QString &connectString,
                              const QString &password, Notifier &notifier);

/// The same records as a table, one line each; empty for no records.
QString journalRecordsTable(const QList<JournalRecord> &records, const QString &connectString, const QString &password,
                            Notifier &notifier);

} // namespace kesora::cli
