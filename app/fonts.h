#pragma once

namespace app {

/// The family that stands in for "Segoe UI", the family of the splash's texts, on machines
/// that lack it. Cantarell is, of the free families Debian packages, the closest in width:
/// its average advance is within 1 % of Segoe UI's at weights 400 and 600, so the splash
/// title "TERVANEv1.0" fits its 391 px label as it does with Segoe UI.
inline constexpr const char* kSegoeUiSubstitute = "Cantarell";

/// Registers the free substitutes for the forms' fonts. A family that is installed is still
/// used first: a substitute is only tried when its family is missing.
void substitute_missing_fonts();

}  // namespace app
