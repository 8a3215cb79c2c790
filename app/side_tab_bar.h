#pragma once

class QTabWidget;

namespace app {

/// Lays out the tab bar of a tab widget whose tabs run down a side (West or East) as the
/// form's tab style sheet means it, without changing that style sheet:
/// - Qt's style sheets apply a tab's min-width to its extent across the bar even when the
///   tabs run down a side, so "min-width: 8ex" makes the bar 8ex thick (64 px with an x-height
///   of 7 px) instead of its natural thickness (28 px). The tab bar gets one rule of its own
///   that moves the minimum along the bar, where it is for tabs along the top.
/// - Qt 5.15 drops "alignment: center" of the tab-bar sub-control once that sub-control also
///   has an offset ("left: 5px"), and the style-sheet style answers the alignment itself, so
///   a proxy style beneath it is never asked. The bar is centred along its side after each
///   layout instead; the offset across the side stays as Qt placed it.
/// The widget keeps its style sheet, object names and every tab.
void lay_out_side_tab_bar(QTabWidget& tabs);

}  // namespace app
