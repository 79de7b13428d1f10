/*
 * Names each main-window command with a dotted string whose prefix groups it: file, edit, view,
 * settings, help or look. Each name appears once in commandTable. CommandSet uses the names both
 * as the actions' object names and as the keys of its lookup. A caller that passes a string
 * instead of one of these constants must spell it exactly, or action() returns nullptr and
 * setHandler or setToggle trips its assert.
 */
#pragma once

#include <QLatin1StringView>

/// The names of the main window's commands: menus, tool bars, accelerators, context menus and
/// the looks find their actions by these (see CommandSet).
namespace kesora::cmd {

// The two card commands use the file prefix and head the table, so they come first in menu order.
inline constexpr QLatin1StringView kCardRead{"file.cardRead"};
inline constexpr QLatin1StringView kCardJournal{"file.cardJournal"};
inline constexpr QLatin1StringView kFileNew{"file.new"};
inline constexpr QLatin1StringView kFileOpen{"file.open"};
inline constexpr QLatin1StringView kFileSave{"file.save"};
inline constexpr QLatin1StringView kFileSaveAs{"file.saveAs"};
inline constexpr QLatin1StringView kCsvSave{"file.saveCsv"};
inline constexpr QLatin1StringView kFilePrint{"file.print"};
inline constexpr QLatin1StringView kQuickPrint{"file.quickPrint"};
inline constexpr QLatin1StringView kPrintPreview{"file.printPreview"};
inline constexpr QLatin1StringView kAppExit{"file.exit"};

inline constexpr QLatin1StringView kImprintPaste{"edit.pasteImprint"};
inline constexpr QLatin1StringView kImprintDelete{"edit.deleteImprint"};
inline constexpr QLatin1StringView kListUp{"edit.moveUp"};
inline constexpr QLatin1StringView kListDown{"edit.moveDown"};
inline constexpr QLatin1StringView kListEdit{"edit.edit"};
inline constexpr QLatin1StringView kListAdd{"edit.add"};
inline constexpr QLatin1StringView kListDelete{"edit.delete"};

inline constexpr QLatin1StringView kApplyHistory{"view.printHistory"};
inline constexpr QLatin1StringView kBalanceInfo{"view.balance"};
inline constexpr QLatin1StringView kGreenInfo{"view.greenTicket"};
inline constexpr QLatin1StringView kListGrid{"view.grid"};
inline constexpr QLatin1StringView kListZebra{"view.zebra"};
inline constexpr QLatin1StringView kStatusBar{"view.statusBar"};
// Customize has a table row with stored number 0, so it never goes on a tool bar, and it has no
// prompt or icon.
inline constexpr QLatin1StringView kCustomize{"view.customize"};

inline constexpr QLatin1StringView kPrintFormat{"settings.printFormat"};
inline constexpr QLatin1StringView kAdminSettings{"settings.admin"};
inline constexpr QLatin1StringView kAutoLoad{"settings.autoLoad"};
inline constexpr QLatin1StringView kAutoSave{"settings.autoSave"};

inline constexpr QLatin1StringView kAbout{"help.about"};

// The nine look names are checkable rows with no menu text, prompt, icon or stored number. Their
// action text and tips are therefore empty, and the AppLook setting keeps its own numbers for
// them.
inline constexpr QLatin1StringView kLookPlain{"look.plain"};
inline constexpr QLatin1StringView kLookOfficeXp{"look.officeXp"};
inline constexpr QLatin1StringView kLookWindows{"look.windows"};
inline constexpr QLatin1StringView kLookOffice2003{"look.office2003"};
inline constexpr QLatin1StringView kLookVs2005{"look.vs2005"};
inline constexpr QLatin1StringView kLookOffice2007{"look.office2007"};
inline constexpr QLatin1StringView kLookOffice2007Black{"look.office2007Black"};
inline constexpr QLatin1StringView kLookOffice2007Silver{"look.office2007Silver"};
inline constexpr QLatin1StringView kLookOffice2007Aqua{"look.office2007Aqua"};

} // namespace kesora::cmd
