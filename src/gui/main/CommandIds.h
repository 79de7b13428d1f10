#pragma once

namespace kesora {

/// Command numbers of the menus, tool bars and accelerators; the same numbers name the
/// commands in stored tool-bar layouts.
enum CommandId : int {
    ID_CARD_READ = 32771,
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_CSV_SAVE = 32772,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_DIRECT = 57608,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_APP_EXIT = 57665,
    ID_IMPRINT_PASTE = 32807,
    ID_IMPRINT_DELETE = 32808,
    ID_LIST_UP = 32773,
    ID_LIST_DOWN = 32774,
    ID_LIST_EDIT = 32775,
    ID_LIST_ADD = 32776,
    ID_LIST_DELETE = 32777,
    ID_APPLY_HISTORY = 32778,
    ID_BALANCE_INFO = 32779,
    ID_GREEN_INFO = 32810,
    ID_LIST_GRID = 32792,
    ID_LIST_ZEBRA = 32793,
    ID_VIEW_STATUS_BAR = 59393,
    ID_PRINT_FORMAT = 32780,
    ID_ADMIN_SETTINGS = 32805,
    ID_AUTO_LOAD = 32795,
    ID_AUTO_SAVE = 32794,
    ID_APP_ABOUT = 57664,
};

} // namespace kesora
