#pragma once

#include "core/document/ClaimData.h"
#include "core/document/ClaimFile.h"

#include <QByteArray>

namespace kesora::test {

/// The text `show --json` printed when it built a QJsonDocument of the claim: what the JSON
/// it writes now must equal byte for byte.
QByteArray referenceClaimJson(const ClaimData &claim, const EntryFileInfo &info);

/// Entries whose texts and numbers take every path of the JSON text: escapes, control
/// characters, every length of UTF-8, lone surrogates, the extremes of each number, NaN and
/// infinities.
ClaimData claimOfEveryKind();

} // namespace kesora::test
