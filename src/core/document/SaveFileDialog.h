#pragma once

#include <QString>

namespace kesora {

/// The save-file dialog, as the core sees it. The GUI installs the real one; without it no
/// path is ever chosen, so headless code never blocks on a dialog.
class SaveFileDialog
{
public:
    virtual ~SaveFileDialog() = default;

    /// Asks for a path to save to, proposing `proposedPath`, adding `defaultSuffix` (no dot)
    /// to a name typed without one and asking before an existing file is replaced. The empty
    /// text when cancelled.
    virtual QString askSavePath(const QString &proposedPath, const QString &defaultSuffix,
                                const QString &filter) = 0;

    /// The dialog in use.
    static SaveFileDialog &current();
    /// Installs a dialog (not owned); nullptr restores the one that never chooses.
    static void install(SaveFileDialog *dialog);
};

/// Proposes JoinPath(folder, MakeStampedName(prefix, "." + extension)) in the save dialog and
/// returns the chosen path, or the empty text when cancelled. `extension` with or without dot.
QString PromptSavePath(const QString &prefix, const QString &extension, const QString &folder,
                       const QString &filter);

} // namespace kesora
