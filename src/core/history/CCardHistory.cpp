/*
 * Builds a claim's entries and balance list from raw card history blocks handed over by SetBlocks,
 * which must come before ConvertHistory. ConvertHistory walks the records oldest first and prices
 * each by the drop from the balance before it. It skips records that make no entry, trips already
 * in the claim and excluded ones, then names stations through the optional StationLookup. It also
 * decodes the green ticket block into the claim in the same pass. All results go into the
 * ClaimData held by reference, so the claim must outlive this object.
 */
#include "core/history/CCardHistory.h"

#include "core/base/DataText.h"
#include "core/history/CalcDistance.h"
#include "core/history/StationLookup.h"
#include "core/history/TerminalNames.h"

#include <algorithm>

namespace kesora {

CCardHistory::CCardHistory(ClaimData &claim)
    : m_claim(claim)
{ }

// Two records are one trip when their card IDm matches from its second byte on and their time and
// serial are equal; the IDm's first byte plays no part.
bool IsSameCardTrip(const Entry &a, const Entry &b)
{
    return std::equal(a.cardIdm.begin() + 1, a.cardIdm.end(), b.cardIdm.begin() + 1) && a.dateTime == b.dateTime
        && a.serial == b.serial;
}

void CCardHistory::SetBlocks(QList<Block> history, const Block &greenTicket, QList<qint32> olderBalances)
{
    m_history = std::move(history);
    m_olderBalances = std::move(olderBalances);
    m_greenTicket = greenTicket;
}

EntryPtr CCardHistory::MakeEntry(const HistoryRecord &record, qint32 &previousBalance)
{
    const std::optional<qint64> when = record.dateTime();
    const qint32 balance = record.balance();
    const bool unpriced = previousBalance == -1;
    // A previousBalance of -1 marks an unknown start, so the fare is 0 and the entry is flagged.
    // With 1000 before and 830 now the fare is 170; with 500 before and 2500 now it is -2000, a
    // charge.
    const qint32 fare = unpriced ? 0 : previousBalance - balance;
    // This is updated before any early return, so a record that makes no entry still prices the
    // next one.
    previousBalance = balance;

    // A record with impossible date bits still moves the balance chain on (so its neighbours
    // are priced right) and shows in the balance list without a time, but it makes no entry.
    m_claim.balanceList.append(BalanceRecord{
        when,
        GetTerminalName(record.terminalKind()),
        GetProcessName(record.processKind(), record.paymentKind()),
        fare < 0 ? -fare : 0,
        fare >= 0 ? fare : 0,
        balance,
        record.terminalKind(),
        record.processKind(),
    });
    // The oldest record of a read is priced against nothing, so a charge there shows no rise
    // of the balance: its processing kind tells what it was.
    if (!when || fare < 0 || record.isCharge())
        return nullptr;

    auto entry = std::make_shared<Entry>();
    // Only a trip that cost something starts as claimed.
    entry->claim = fare != 0 ? 1 : 0;
    entry->cardIdm = m_claim.cardHeader.idm;
    entry->terminalKind = record.terminalKind();
    entry->processKind = record.processKind();
    entry->paymentKind = record.paymentKind();
    entry->passageKind = record.passageKind();
    entry->dateTime = *when;
    entry->balance = balance;
    entry->fare = fare;
    entry->fareUnknown = unpriced;

    // A purchase layout makes no entry; a bus record holds only the stop where it was touched,
    // kept as the exit station.
    switch (record.layout()) {
    case PlaceLayout::Purchase: return nullptr;
    case PlaceLayout::Bus:
        entry->exitStation.lineCode = record.busLineCode();
        entry->exitStation.stationCode = record.busStopCode();
        break;
    case PlaceLayout::Rail:
        entry->entryStation.lineCode = record.entryLineCode();
        entry->entryStation.stationCode = record.entryStationCode();
        entry->exitStation.lineCode = record.exitLineCode();
        entry->exitStation.stationCode = record.exitStationCode();
        break;
    }
    if (record.processKind() == 7 || record.processKind() == 17) // new issue, re-issue
        return nullptr;

    // Serial and time together are what IsSameCardTrip matches on.
    entry->serial = record.serial();
    entry->regionByte = record.regionByte();
    // Real cards keep the exit station's area apart from the entry station's, so a trip
    // across areas is named from the right table.
    entry->entryStation.areaCode = std::uint8_t(record.entryAreaCode());
    entry->exitStation.areaCode = std::uint8_t(record.exitAreaCode());
    return entry;
}

bool CCardHistory::IsDuplicate(const Entry &entry) const
{
    // The comparison is against the claim's entries; those of the running conversion join the
    // claim only at its end.
    return std::any_of(m_claim.entries.cbegin(), m_claim.entries.cend(),
                       [&](const EntryPtr &e) { return IsSameCardTrip(*e, entry); });
}

void CCardHistory::NameBusRecord(Entry &entry, StationLookup *db, const VisitLookup &visits) const
{
    // Without a database the codes stay unnamed, but the remarks are still set.
    if (db)
        db->lookupBusStop(entry.exitStation.lineCode, entry.exitStation.stationCode, entry.exitStation);
    entry.remarks = GetProcessName(entry.processKind, entry.paymentKind);
    AppendPassageSuffix(entry.remarks, entry.passageKind, false);
    // The visit lookup is skipped for a stop named 共通, and a missing lookup leaves the destination
    // empty.
    if (entry.exitStation.stationName != DATA_TEXT(u"共通"))
        entry.visitDestination = visits ? visits(entry.exitStation.stationName) : QString();
}

void CCardHistory::NameRailRecord(Entry &entry, StationLookup *db, const VisitLookup &visits) const
{
    StationInfo &in = entry.entryStation;
    StationInfo &out = entry.exitStation;
    // Line code 0 means no station was recorded, so nothing is looked up for it.
    if (in.lineCode != 0 && db)
        db->lookupStation(in.areaCode, std::uint8_t(in.lineCode), std::uint8_t(in.stationCode), in);
    if (out.lineCode != 0) {
        if (db)
            db->lookupStation(out.areaCode, std::uint8_t(out.lineCode), std::uint8_t(out.stationCode), out);
        entry.visitDestination = visits ? visits(out.stationName) : QString();
    } else {
        entry.remarks = GetProcessName(entry.processKind, entry.paymentKind);
    }
    AppendPassageSuffix(entry.remarks, entry.passageKind, true);
    // A coordinate of exactly 0.0 is taken as unknown, so distance and bearing are set only when
    // both stations have both coordinates.
    if (in.latitude != 0.0 && in.longitude != 0.0 && out.latitude != 0.0 && out.longitude != 0.0)
        CalcDistance(in.latitude, in.longitude, out.latitude, out.longitude, entry.distance, entry.bearing);
}

qint32 CCardHistory::ConvertHistory(StationLookup *db, const VisitLookup &visits)
{
    qint32 previousBalance = -1;
    EntryList added;
    m_excludedCount = 0;
    // With one older balance per block, every record, the oldest too, is priced against a known
    // balance; otherwise the chain starts at -1.
    const bool knownOlder = m_olderBalances.size() == m_history.size();
    // Index 0 is the newest block.
    for (qsizetype i = m_history.size() - 1; i >= 0; --i) { // oldest first
        if (knownOlder)
            previousBalance = m_olderBalances[i];
        EntryPtr entry = MakeEntry(HistoryRecord(m_history[i]), previousBalance);
        if (!entry || IsDuplicate(*entry))
            continue;
        // m_excluded is an optional filter; the trips it excludes are counted, not kept.
        if (m_excluded && m_excluded(*entry)) {
            ++m_excludedCount;
            continue;
        }
        added.append(entry);
        // The terminal kind decides the layout, so bus records get stop names and all others get
        // station names.
        if (HistoryRecord::layoutFor(entry->terminalKind) == PlaceLayout::Bus)
            NameBusRecord(*entry, db, visits);
        else
            NameRailRecord(*entry, db, visits);
    }
    DecodeGreenTicket(db);
    m_claim.entries.append(added);
    // This is the newest record's balance, or -1 when there were no blocks.
    return previousBalance;
}

bool CCardHistory::DecodeGreenTicket(StationLookup *db)
{
    const GreenTicketRecord record(m_greenTicket);
    // Without a present record, the claim's green ticket is left as it was.
    if (!record.isPresent())
        return false;
    GreenTicketInfo &g = m_claim.greenTicket;
    // The codes are narrowed to 8 bits, the width they are looked up with.
    g.fromLineCode = quint8(record.fromLineCode());
    g.fromStationCode = quint8(record.fromStationCode());
    g.toLineCode = quint8(record.toLineCode());
    g.toStationCode = quint8(record.toStationCode());
    g.purchaseTime = record.purchaseTime();
    g.price = record.price();
    g.touchLineCode = quint8(record.touchLineCode());
    g.touchStationCode = quint8(record.touchStationCode());
    g.touchTime = record.touchTime();
    if (db) {
        // Green tickets are sold for one area only: always looked up in area 0, names only.
        const auto nameOf = [db](quint8 line, quint8 station) {
            StationInfo info;
            db->lookupStation(0, line, station, info);
            return info.stationName;
        };
        g.fromStationName = nameOf(g.fromLineCode, g.fromStationCode);
        g.toStationName = nameOf(g.toLineCode, g.toStationCode);
        g.touchStationName = nameOf(g.touchLineCode, g.touchStationCode);
    }
    return true;
}

} // namespace kesora
