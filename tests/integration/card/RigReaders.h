#pragma once

#include "core/card/ReaderCatalog.h"

#include <QStringList>

namespace kesora::test {

/// A reader set-up of the rig: the virtual readers in list order, the one the card lies on, how
/// the simulator answers, and the reader type Kesora should pick.
struct RigReaders
{
    const char *title;
    QStringList readers;
    int cardReader;
    const char *simulated;
    int type;
};

/// The readers people own on Linux, under the names pcsc-lite gives them. (A device with a
/// contact and a contactless slot is proven at the seam: the virtual reader driver serves only
/// one configured reader, so the rig cannot show two differently named slots.)
inline const QList<RigReaders> &linuxReaders()
{
    static const QList<RigReaders> list = {
        {"ACR1252 under its Linux name", {"ACS ACR1252 Dual Reader [ACR1252 Dual Reader PICC]"}, 0, "pcsc", 7},
        {"RC-S300/P", {"SONY FeliCa RC-S300/P [RC-S300/P]"}, 0, "part3", ReaderTypePart3},
        {"RC-S660/U", {"SONY FeliCa RC-S660/U [RC-S660/U]"}, 0, "part3", ReaderTypePart3},
        {"Part 3 reader of unknown name", {"Maker NFC Reader"}, 0, "part3", ReaderTypePart3ByCard},
        {"ACR122U", {"ACS ACR122U PICC Interface"}, 0, "acr122", ReaderTypeAcr122},
    };
    return list;
}

} // namespace kesora::test
