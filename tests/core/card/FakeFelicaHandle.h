#pragma once

#include "fake_felica/FakeFelicaControl.h"

#include <QStringList>

namespace kesora::test {

/// Holds the fake FeliCa library loaded (so its state outlives the modules that load and unload
/// it) and sets its card and reader. Starts with a working reader and no card.
class FakeFelicaHandle
{
public:
    explicit FakeFelicaHandle(const QString &path = QStringLiteral(KESORA_FAKE_FELICA_PATH));
    ~FakeFelicaHandle();

    FakeFelicaConfig config{};
    /// Sends config to the library.
    void apply();
    /// Calls logged since the last clearLog().
    QStringList log() const;
    void clearLog();
    const QString &path() const { return m_path; }

private:
    QString m_path;
    void *m_handle = nullptr;
    FakeFelicaConfigure m_configure = nullptr;
    FakeFelicaLog m_log = nullptr;
    FakeFelicaClearLog m_clearLog = nullptr;
};

} // namespace kesora::test
