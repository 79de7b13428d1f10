#include "gui/main/CNorvaneApp.h"

#include "gui/main/AppLook.h"
#include "gui/main/CardArrival.h"
#include "gui/main/CMainFrame.h"
#include "gui/main/UiTranslations.h"
#include "gui/main/DocumentActions.h"
#include "gui/main/FeatureCommands.h"
#include "gui/main/SingleInstance.h"
#include "gui/common/BoxNotifier.h"
#include "gui/common/FileDialogs.h"
#include "core/card/CFelicaMod.h"
#include "core/station/CStationDb.h"
#include "core/card/PcscApi.h"
#include "gui/main/CardStatusBar.h"
#include "gui/common/MessageBox.h"
#include "gui/common/Resources.h"
#include "core/document/AppSettings.h"
#include "core/claim/CNorvaneDoc.h"
#include "core/document/RecentFileList.h"
#include "core/document/SettingsTable.h"
#include "core/document/SystemSettingsStore.h"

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
    settings.LoadSettings(store, ProbeStationDb);
    applyAppLook(*qApp, appLookFromSetting(settings.AppLook));

    RecentFileList recent(settings.MRUMax);
    recent.load(store);

    CNorvaneDoc doc(settings);
    BoxNotifier damagedFiles; // the first claim may come before the window
    doc.setNotifier(&damagedFiles);
    const QStringList files = arguments.mid(1);
    if (files.isEmpty())
        doc.onNewDocument(); // before the window exists
    else
        doc.preloadDocument(files.first()); // read while the window is built
    CMainFrame frame(doc, recent);
    PcscApi &pcsc = m_pcsc;
    installFeatureCommands(frame, doc, pcsc, [&] { settings.SaveSettings(store); });
    // The reader pane follows the reader while the window runs; a card laid on it is kept in
    // the journal.
    CardArrival arrival(frame, settings, pcsc);
    arrival.start();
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
        arrival.stop(); // before the reader is reset: no look or read may come between
        frame.saveLayout(store);
        // A known reader goes back to its normal mode when the program ends.
        CFelicaMod(pcsc, settings.FelicaLibraryPath).ResetReader();
        saveAll();
    });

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
