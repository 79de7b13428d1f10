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
/// names and standard SQL column types, so every engine answers the program's unquoted queries;
/// they get the extra columns the data has. Existing tables keep the columns they have: the
/// extra ones they lack are left out, and those the data lacks are written empty.
bool writeStationData(OdbcSession &db, const StationData &data, WriteMode mode, QString *error);

/// Reads the four tables: the columns the program reads, which must be there, and the builder's
/// extra columns where they are (`data.extras` tells which were).
bool readStationData(OdbcSession &db, StationData &data, QString *error);

} // namespace kesora::stationdb
