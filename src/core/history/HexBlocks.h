#pragma once

#include "core/history/HistoryRecord.h"

#include <QList>
#include <QString>

namespace kesora {

/// Blocks written as text: one 16-byte block per line as 32 hex digits, spaces allowed,
/// blank lines and lines starting with '#' ignored.
struct HexBlocks
{
    QList<Block> blocks;
    QString error; ///< empty when every line parsed
};

HexBlocks parseHexBlocks(const QByteArray &text);

/// The history as a card read sees it: up to the first empty block, which is not kept.
QList<HistoryRecord> historyUntilEmpty(const QList<Block> &blocks);

} // namespace kesora
