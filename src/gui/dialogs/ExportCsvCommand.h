#pragma once

class QWidget;

namespace kesora {

class AppSettings;
class CNorvaneDoc;

/// Runs "CSV保存設定" on a copy of the CSV settings and takes the values over on OK.
/// True when the user confirmed.
bool OpenCsvOptions(AppSettings &settings, QWidget *parent);

/// The command "CSVファイル保存": asks for the file (proposing a stamped name in CsvSavePath),
/// remembers its folder, collects the on-screen entries and writes them. True when a file
/// was chosen.
bool ExportCsvCommand(CNorvaneDoc &doc, QWidget *parent);

} // namespace kesora
