#pragma once
// The texts of a usual form: 3 x 3 bays of 5 m, 3 storeys of 3 m, f'c 210,
// beam 0.25 x 0.5, column 0.4, the usual loads and zone parameters. Shared by
// the tests and the benchmarks.
#include <string>

#include "analysis/files/text_field_source.h"

namespace analysis::test {

/// `bays` bays each way and as many storeys.
inline TextFieldSource usual_form(Direction direction = Direction::X, int bays = 3)
{
    const std::string n = std::to_string(bays);
    return TextFieldSource({{Field::Dx, "5"},      {Field::Nx, n},        {Field::Dy, "5"},      {Field::Ny, n},
                            {Field::Dz, "3"},      {Field::Nz, n},        {Field::Fc, "210"},    {Field::B, "0.25"},
                            {Field::H, "0.5"},     {Field::A, "0.4"},     {Field::Rho, "2400"},  {Field::WLive, "200"},
                            {Field::WLosa, "300"}, {Field::WAcab, "100"}, {Field::WTabi, "150"}, {Field::Z, "0.45"},
                            {Field::U, "1.0"},     {Field::S, "1.05"},    {Field::Tp, "0.6"},    {Field::Tl, "2.0"},
                            {Field::R, "8"}},
                           direction);
}

}  // namespace analysis::test
