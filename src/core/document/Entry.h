#pragma once

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace kesora {

using Idm = std::array<std::uint8_t, 8>;

/// Terminal and process kind of an entry typed in by hand.
inline constexpr std::uint8_t kHandMadeKind = 0xFF;

/// A station (or, for a bus record, a stop) at one end of a trip.
struct StationInfo
{
    std::uint8_t areaCode = 0;
    qint32 lineCode = 0;
    qint32 stationCode = 0;
    QString stationName;
    QString lineName;
    QString companyName;
    double latitude = 0.0;  ///< 0.0 = none
    double longitude = 0.0; ///< 0.0 = none
    QString stationNumber;

    bool operator==(const StationInfo &) const = default;
};

/// One line of the claim: a trip, a fare or a purchase, from a card or typed in by hand.
struct Entry
{
    std::uint8_t claim = 1; ///< 1 = claimed: printed and counted in the total
    Idm cardIdm{};
    std::uint8_t terminalKind = kHandMadeKind;
    std::uint8_t processKind = kHandMadeKind;
    std::uint8_t paymentKind = 0; ///< used by the card conversion only, never stored
    std::uint8_t passageKind = 0; ///< used by the card conversion only, never stored
    qint64 dateTime = 0;          ///< seconds since 1970-01-01 00:00 UTC
    StationInfo entryStation;
    StationInfo exitStation;
    qint32 balance = 0;
    qint32 serial = 0;
    qint32 regionByte = 0;
    qint32 fare = 0;
    qint32 distance = 0;  ///< metres; 0 = not computed
    float bearing = 0.0f; ///< degrees, 0 <= bearing < 360; 0 = not computed
    QString visitDestination;
    QString remarks;
    /// The fare could not be worked out: the oldest record of a card read has no older balance
    /// to be priced against, so its fare of 0 means "unknown". Set by the card conversion for
    /// its own entries and cleared once a fare is typed; never stored, so a claim read from a
    /// file has no unknown fares.
    bool fareUnknown = false;
    /// When a claim holding this card trip was printed before (seconds since 1970 UTC); set
    /// from the card journal when the trip joins or opens in a claim, never stored.
    std::optional<qint64> printedAt;

    bool operator==(const Entry &) const = default;
};

/// Entries are shared between the claim and the list that shows it.
using EntryPtr = std::shared_ptr<Entry>;
using EntryList = QList<EntryPtr>;

/// A new entry with the defaults of a hand-made line: claimed, kinds 0xFF, zero IDm, now.
EntryPtr CreateEntry();

} // namespace kesora
