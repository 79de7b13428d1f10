#pragma once

#include <QString>

namespace kesora {

/// Joins a folder and a name with exactly one separator between them ("/" on every system;
/// Qt accepts it on Windows too). An empty folder gives the name alone.
QString JoinPath(const QString &folder, const QString &name);

/// JoinPath(folder, name), created with every missing folder above it when it is not yet a
/// folder; the empty text when it cannot be created (or folder is empty).
QString EnsureFolder(const QString &folder, const QString &name);

/// prefix + the current local time as "%y%m%d-%H%M%S" + suffix: Entry240131-153005.ent.
QString MakeStampedName(const QString &prefix, const QString &suffix);

/// The folder of the running program file (empty before the application object exists).
QString GetProgramFolder();

/// The folder of the read-only files the program ships (station database, "Default.fmt"):
/// the program folder on Windows; <prefix>/share/kesora for an installed program on Linux;
/// the build tree's data folder when the program runs from a build.
QString GetProgramDataFolder();

/// The user's documents folder with "ケソラ" ("Kesora" when the windows speak English and no
/// "ケソラ" folder exists yet), created when missing; the documents folder itself when that
/// cannot be had.
QString GetDocumentsFolder();

/// The user's (roaming) application-data folder with "Halvex/ケソラ/Stanvel", created when
/// missing; the program folder when that cannot be had.
QString GetAppDataFolder();

/// Where the FeliCa library is looked for unless a setting names another path: the vendor's
/// folder under the common program files on Windows, /usr/lib/felica/libfelica.so elsewhere.
QString DefaultFelicaLibraryPath();

/// Where the user's seal imprint is kept between runs, in the application-data folder:
/// "Imprint.svg" for a vector picture, "Imprint.png" for any other.
QString GetImprintPath(bool vector);

} // namespace kesora
