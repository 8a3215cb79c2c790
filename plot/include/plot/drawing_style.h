#pragma once
// Colours and sizes shared by the drawings of a model.

#include <QColor>

#include <cstddef>

namespace plot::style {

inline const QColor kMember(38, 50, 64);   // thin dark members
inline const QColor kNode(31, 95, 191);    // grid nodes
inline const QColor kMaster(217, 72, 15);  // floor masters
inline const QColor kNodeLabel(26, 35, 126);
inline const QColor kElementLabel(27, 110, 50);
inline const QColor kGridAxis(110, 60, 140);    // the grid's axis names, apart from every tick and tag
inline const QColor kUndeformed(95, 110, 130);  // the model behind a displaced shape
inline const QColor kDisplaced(198, 40, 40);

// Pens wider than one pixel take Qt's slow general stroker: members stay at
// one pixel, only small displaced shapes are bolder.
inline constexpr double kMemberWidth = 1.0;
inline constexpr double kDisplacedWidth = 1.5;
inline constexpr std::size_t kBoldMembersUpTo = 300;
inline constexpr double kUndeformedAlpha = 0.6;
inline constexpr int kCurveSegments = 10;

}  // namespace plot::style
