/*
 * Replaces the base parameter escapes with the same command bytes plus an FF after the first one;
 * the get reads the first output byte.
 */
#include "core/card/CPcscCloud.h"

namespace kesora {

bool CPcscCloud::SetReaderParam(std::uint8_t value)
{
    return Escape(QByteArray("\x95\xFF", 2) + static_cast<char>(value));
}

bool CPcscCloud::GetReaderParam(std::uint8_t &value)
{
    QByteArray output;
    // An empty output fails and leaves value unchanged.
    if (!Escape(QByteArray("\x94\xFF", 2), 256, &output) || output.isEmpty())
        return false;
    value = static_cast<std::uint8_t>(output.at(0));
    return true;
}

} // namespace kesora
