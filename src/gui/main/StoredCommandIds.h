#pragma once

#include <QString>
#include <QStringView>

namespace kesora {

/// Stored tool-bar layouts name their buttons by the commands' numbers (0: a separator), as
/// they always did; inside the program a command is its name.

/// The number of a command in a stored layout; 0 for a name that has none.
int storedCommandId(QStringView name);
/// The command a stored number names; empty for 0 and for a number no command has.
QString commandOfStoredId(int id);

} // namespace kesora
