#include "CNorvaneApp.h"

#include "AppLook.h"
#include "CMainFrame.h"
#include "UiTranslations.h"
#include "DocumentActions.h"
#include "SingleInstance.h"
#include "common/BoxNotifier.h"
#include "common/FileDialogs.h"
#include "card/CardReadCommand.h"
#include "card/CFelicaMod.h"
#include "card/PcscApi.h"
#include "main/CardStatusBar.h"
#include "print/InstallPrintCommands.h"
#include "common/MessageBox.h"
#include "common/Resources.h"
#include "dialogs/DialogCommands.h"
#include "document/AppSettings.h"
#include "document/CNorvaneDoc.h"
#include "document/RecentFileList.h"
#include "document/SettingsTable.h"
#include "document/SystemSettingsStore.h"
#include "printedit/PrintFormatCommand.h"

#include <QApplication>

namespace kesora {

CNorvaneApp::CNorvaneApp(PcscApi &pcsc)
    : m_pcsc(pcsc)
{ }

int CNorvaneApp::run(const QStringList &arguments)
{
    initGuiResources();
    SystemSettingsStore store;
    // Only the language before the "already running" box: loading the rest tests the database.
    const UiTranslations translations(chooseUiLanguage(settingOf(&AppSettings::Language).read(store).toString()));
    SingleInstance instance;
    if (!instance.acquire()) {
        MessageBox::show(nullptr, tr("すでに起動されています。"), QMessageBox::Information);
        return 1;
    }

    AppSettings settings;
    settings.LoadSettings(store);
    applyAppLook(*qApp, settings.AppLook);

    RecentFileList recent(settings.MRUMax);
    recent.load(store);

    CNorvaneDoc doc(settings);
    BoxNotifier damagedFiles; // the first claim may come before the window
    doc.setNotifier(&damagedFiles);
    const QStringList files = arguments.mid(1);
    if (files.isEmpty())
        doc.OnNewDocument(); // before the window exists
    else
        doc.preloadDocument(files.first()); // read while the window is built
    CMainFrame frame(doc, recent);
    installPrintCommands(frame, doc);
    PcscApi &pcsc = m_pcsc;
    installCardReadCommand(frame, doc, pcsc);
    const QString felicaLibrary = settings.FelicaLibraryPath;
    frame.cardStatusBar().probeReader([&pcsc, felicaLibrary] { return readerStatusText(pcsc, felicaLibrary); });
    installPrintFormatCommand(frame, doc);
    StandardSaveFileDialog saveDialog(&frame);
    SaveFileDialog::install(&saveDialog);

    const auto saveAll = [&] {
        recent.save(store);
        settings.SaveSettings(store); // flushes the recent files too
    };
    // The claim and the settings are saved together, so a crash later loses neither.
    frame.documentActions().setAfterSave(saveAll);
    frame.restoreLayout(store);
    frame.setOnClose([&] {
        frame.saveLayout(store);
        // A known reader goes back to its normal mode when the program ends.
        CFelicaMod(pcsc, settings.FelicaLibraryPath).ResetReader();
        saveAll();
    });
    installDialogCommands(
        frame, doc, [&] { settings.SaveSettings(store); }, pcsc);

    if (!files.isEmpty() && !frame.documentActions().openFile(files.first())) {
        SaveFileDialog::install(nullptr);
        return 1;
    }
    frame.show();
    if (settings.AutoLoad != 0 && !recent.files().isEmpty())
        frame.documentActions().openFile(recent.files().first());

    const int code = m_eventLoop ? m_eventLoop(frame, doc) : QApplication::exec();
    SaveFileDialog::install(nullptr);
    return code;
}

} // namespace kesora
