#pragma once

namespace kesora {

class CImprintCtrlEx;

/// The user's seal imprint kept between runs in the application-data folder (never in a
/// claim file): taken back at start, written whenever the picture changes, removed with it.
namespace KeptImprint {

/// Shows the kept picture; false (the control unchanged) when none is kept or it is unreadable.
bool restore(CImprintCtrlEx &imprint);

/// Keeps the control's picture, or removes the kept one when it has none; false when the
/// picture could not be written.
bool keep(const CImprintCtrlEx &imprint);

} // namespace KeptImprint

} // namespace kesora
