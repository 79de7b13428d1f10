#pragma once

#include "core/document/ApplyHistoryRecord.h"

#include <QString>

class QWidget;

namespace kesora {

class CNorvaneDoc;
class DocumentActions;

/// What the print-history dialog decided.
struct ApplyHistoryChoice
{
    ApplyHistoryList marked; ///< records to delete with their copies
    QString copyPath;        ///< the copy to show, empty for none
};

/// Carries out the dialog's result: deletes the marked records (and their copies inside the
/// history folder), saves the history whatever happened, then opens the chosen copy after
/// the save-changes prompt and unbinds it from its file, so Save asks for a new name.
void CarryOutApplyHistoryChoice(CNorvaneDoc &doc, DocumentActions &actions, QWidget *parent,
                                const ApplyHistoryChoice &choice);

/// The command "印刷履歴情報": runs the dialog and carries out its result.
void ShowApplyHistoryDialog(CNorvaneDoc &doc, DocumentActions &actions, QWidget *parent);

} // namespace kesora
