#pragma once

#include "stationdb/StationData.h"

#include <QString>

namespace kesora::stationdb {

class OdbcSession;

/// How a write meets the tables it finds.
enum class WriteMode {
    Create,  ///< creates the four tables; fails when any of them is there
    Replace, ///< swaps the data of the four tables (creating them when none is there)
};

/// Writes the four tables in one transaction with prepared, parameter-bound statements: readers
/// of the database see the old data or the new, never a part. Tables are created with unquoted
/// names and standard SQL column types, so every engine answers the program's unquoted queries.
bool writeStationData(OdbcSession &db, const StationData &data, WriteMode mode, QString *error);

/// Reads the four tables as the builder writes them.
bool readStationData(OdbcSession &db, StationData &data, QString *error);

} // namespace kesora::stationdb
