#pragma once

#include "core/document/Entry.h"

#include <QString>

namespace kesora {

/// The question before a real print of a claim whose ticked trips were printed before: names
/// the trips (date, stations, fare), the first ten of them and "…" for the rest.
QString printedTripsQuestion(const EntryList &printed);

} // namespace kesora
