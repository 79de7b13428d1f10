/*
 * Connects the main frame's print, quick print and preview commands to one ClaimPrinting object
 * and gives it the form's seal imprint to draw. The imprint source hands out the shared
 * ControlImprint only while the control holds an imprint, so a form without one prints none. All
 * three commands are enabled only while the form has at least one ticked entry.
 */
#include "gui/print/InstallPrintCommands.h"

#include "gui/print/ClaimPrinting.h"
#include "render/ImprintPicture.h"
#include "gui/controls/CImprintCtrlEx.h"
#include "gui/form/CNorvaneForm.h"
#include "gui/main/CommandNames.h"
#include "gui/main/CommandSet.h"
#include "gui/main/CMainFrame.h"

#include <QRectF>

#include <memory>

namespace kesora {

namespace {

/// The form's seal imprint as the renderer draws it.
class ControlImprint final : public ImprintPicture
{
public:
    // Holds only a reference, so it must not outlive the form's imprint control.
    explicit ControlImprint(const CImprintCtrlEx &control)
        : m_control(control)
    { }
    // The renderer's rectangle is rounded to a whole-pixel QRect before the control draws into it.
    void paint(QPainter &painter, const QRectF &rect) const override { m_control.drawImprint(painter, rect.toRect()); }

private:
    const CImprintCtrlEx &m_control;
};

} // namespace

ClaimPrinting *installPrintCommands(CMainFrame &frame, CNorvaneDoc &doc)
{
    auto *printing = new ClaimPrinting(doc, frame.documentActions(), &frame);
    CImprintCtrlEx &control = frame.form().imprint();
    auto imprint = std::make_shared<ControlImprint>(control);
    printing->setImprintSource(
        [&control, imprint]() -> const ImprintPicture * { return control.hasImprint() ? imprint.get() : nullptr; });
    const auto ticked = [&frame] { return frame.form().tickedCount() > 0; };
    frame.commands().setHandler(
        cmd::kFilePrint, [printing] { printing->print(); }, ticked);
    frame.commands().setHandler(
        cmd::kQuickPrint, [printing] { printing->quickPrint(); }, ticked);
    frame.commands().setHandler(
        cmd::kPrintPreview, [printing] { printing->preview(); }, ticked);
    return printing;
}

} // namespace kesora
