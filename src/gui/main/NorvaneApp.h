#pragma once

#include <QStringList>

namespace kesora {

/// Starts and stops the program: one copy per user, settings loaded before any window and
/// saved at exit, the claim named on the command line or a new one, and AutoLoad.
class CNorvaneApp
{
public:
    /// Runs the program with a QApplication already created; returns the exit code.
    int run(const QStringList &arguments);
};

} // namespace kesora
