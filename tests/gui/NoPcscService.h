#pragma once

#include "core/card/PcscApi.h"

namespace kesora::test {

/// A machine without the smart-card service: every call fails with "no service". It keeps no
/// state, so worker threads (the reader probes) may use it at any time.
class NoPcscService final : public PcscApi
{
public:
    PcscStatus establishContext(PcscContext *) override { return pcsc::NoService; }
    PcscStatus releaseContext(PcscContext) override { return pcsc::NoService; }
    PcscStatus listReaders(PcscContext, QStringList *) override { return pcsc::NoService; }
    PcscStatus connect(PcscContext, const QString &, pcsc::Share, std::uint32_t, PcscCard *) override
    {
        return pcsc::NoService;
    }
    PcscStatus disconnect(PcscCard, pcsc::Disposition) override { return pcsc::NoService; }
    PcscStatus beginTransaction(PcscCard) override { return pcsc::NoService; }
    PcscStatus endTransaction(PcscCard, pcsc::Disposition) override { return pcsc::NoService; }
    PcscStatus transmit(PcscCard, const QByteArray &, int, QByteArray *) override { return pcsc::NoService; }
    PcscStatus cardAtr(PcscCard, QByteArray *) override { return pcsc::NoService; }
    PcscStatus control(PcscCard, std::uint32_t, const QByteArray &, int, QByteArray *) override
    {
        return pcsc::NoService;
    }

    /// One for the whole test program: probes may outlive the window that started them.
    static NoPcscService &instance()
    {
        static NoPcscService service;
        return service;
    }
};

} // namespace kesora::test
