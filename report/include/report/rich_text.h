#pragma once
// The few marks the report's texts carry for typesetting: "_{...}" a
// subscript and "^{...}" a superscript ("F_{i} = α_{i}·V", "h_{i}^{k}").
// The PDF and the verification window show them as such.

#include <QString>

namespace report {

/// `text` as HTML: escaped, its sub- and superscripts as <sub> and <sup>,
/// and every "No cumple" in bold red.
QString rich_html(const QString& text);

/// `text` without the marks ("F_{i}" -> "Fi"), for plain-text uses.
QString plain_text(const QString& text);

/// True when `text` carries a mark.
bool has_marks(const QString& text);

}  // namespace report
