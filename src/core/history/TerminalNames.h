#pragma once

#include <QString>

#include <cstdint>

namespace kesora {

/// Name of the machine that wrote a history record; empty for an unlisted code.
QString GetTerminalName(std::uint8_t terminalKind);

/// What a history record did; the payment kind refines charges (processing kind 2) only.
/// Empty for an unlisted code.
QString GetProcessName(std::uint8_t processKind, std::uint8_t paymentKind);

/// A terminal or process name as a window shows it: in the window's language, or the code in
/// hexadecimal ("0x21") when the name is empty because the code is unlisted.
QString ShownCardName(const QString &name, std::uint8_t code);

/// Appends the remark suffix of a passage kind: "(割引)" for discounted fares on rail and bus,
/// "(定期入場)" / "(定期出場)" for commuter-pass passages on rail only.
void AppendPassageSuffix(QString &remarks, std::uint8_t passageKind, bool railRecord);

} // namespace kesora
