// The E.030 (2018) parameter tables, and typed parameters read against them.
#include "analysis/rules/e030_tables.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace analysis {
namespace {

// The values as printed in E.030 (2018), Tables 1, 3 and 4.
TEST(E030Tables, HoldTheValuesOfTheStandard)
{
    const double Z[] = {0.45, 0.35, 0.25, 0.10};
    const double S[4][4] = {
        {0.80, 1.00, 1.05, 1.10}, {0.80, 1.00, 1.15, 1.20}, {0.80, 1.00, 1.20, 1.40}, {0.80, 1.00, 1.60, 2.00}};
    const double Tp[] = {0.3, 0.4, 0.6, 1.0};
    const double Tl[] = {3.0, 2.5, 2.0, 1.6};
    for (int row = 0; row < 4; ++row) {
        const int zone = 4 - row;
        EXPECT_EQ(zone_factor(zone), Z[row]) << "zone " << zone;
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(soil_factor(zone, soil_profiles[c]), S[row][c]) << "zone " << zone << ", S" << c;
    }
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(spectrum_periods(soil_profiles[c]).Tp, Tp[c]) << "S" << c;
        EXPECT_EQ(spectrum_periods(soil_profiles[c]).Tl, Tl[c]) << "S" << c;
    }
    EXPECT_EQ(use_factor(UseCategory::A1), 1.5);
    EXPECT_EQ(use_factor(UseCategory::A2), 1.5);
    EXPECT_EQ(use_factor(UseCategory::B), 1.3);
    EXPECT_EQ(use_factor(UseCategory::C), 1.0);
    EXPECT_THROW(zone_factor(0), std::out_of_range);
    EXPECT_THROW(soil_factor(5, SoilProfile::S1), std::out_of_range);
}

TEST(E030Tables, RestrictEssentialBuildingsOnFramesAndIsolation)
{
    for (int zone : seismic_zones) {
        for (UseCategory c : use_categories) {
            // Table 6: never A1 (isolation or other systems), A2 in zone 1 alone.
            const bool allowed = c == UseCategory::B || c == UseCategory::C || (c == UseCategory::A2 && zone == 1);
            EXPECT_EQ(concrete_frame_allowed(c, zone), allowed) << category_name(c) << " " << zone;
            EXPECT_EQ(needs_base_isolation(c, zone), c == UseCategory::A1 && zone >= 3)
                << category_name(c) << " " << zone;
        }
    }
}

SeismicInputs parameters(double Z, double U, double S, double Tp, double Tl, double R)
{
    SeismicInputs s;
    s.Z = Z, s.U = U, s.S = S, s.Tp = Tp, s.Tl = Tl, s.R = R;
    return s;
}

// Every choice the tables offer reads as on the tables, except the concrete
// frames Table 6 excludes (A1 anywhere, A2 outside zone 1).
TEST(CheckParameters, EveryTabledChoicePasses)
{
    for (int zone : seismic_zones)
        for (SoilProfile soil : soil_profiles)
            for (UseCategory c : use_categories) {
                const SpectrumPeriods t = spectrum_periods(soil);
                SeismicInputs s =
                    parameters(zone_factor(zone), use_factor(c), soil_factor(zone, soil), t.Tp, t.Tl, R0_concrete_frame);
                s.category = c;
                const auto rows = check_parameters(s, Regularity{});
                ASSERT_EQ(rows.size(), 7u);
                const char* names[] = {"Z", "U", "S", "Tp", "Tl", "R", "Sistema"};
                for (std::size_t i = 0; i < rows.size(); ++i) {
                    SCOPED_TRACE("zone " + std::to_string(zone) + ", " + soil_name(soil) + ", " + category_name(c) +
                                 ": " + rows[i].parameter + " " + rows[i].reading);
                    EXPECT_EQ(rows[i].parameter, names[i]);
                    EXPECT_EQ(rows[i].on_table, i < 6 || concrete_frame_allowed(c, zone));
                }
            }
}

/// The factors of a frame with these irregularities along one direction.
Regularity factors(Irregularity soft_storey, Irregularity torsion)
{
    return assess_regularity({soft_storey, torsion}, {}, 0);
}
const Regularity regular;

struct Reading {
    const char* what;
    SeismicInputs s;
    Regularity regularity;
    const char* parameter;
    bool on_table;
    const char* value;
    const char* reading;
};

const Reading readings[] = {
    {"a zone factor of no zone", parameters(0.40, 1.0, 1.0, 0.4, 2.5, 8), regular, "Z", false, "0.40",
     "No corresponde a la Tabla 1: Z = 0.45 (zona 4), 0.35 (zona 3), 0.25 (zona 2) o 0.10 (zona 1)"},
    {"more decimals than the table", parameters(0.425, 1.0, 1.0, 0.4, 2.5, 8), regular, "Z", false, "0.425", nullptr},
    {"zone 1", parameters(0.10, 1.0, 1.0, 0.4, 2.5, 8), regular, "Z", true, "0.10", "Zona 1 (Tabla 1)"},
    {"the cell of zone and profile", parameters(0.45, 1.0, 1.05, 0.6, 2.0, 8), regular, "S", true, "1.05",
     "Zona 4, perfil S2 (Tabla 3)"},
    {"S of another zone", parameters(0.45, 1.0, 1.20, 0.6, 2.0, 8), regular, "S", false, "1.20",
     "No corresponde a la Tabla 3: la zona 4 con perfil S2 tiene S = 1.05"},
    {"no profile: the zone's row", parameters(0.45, 1.0, 1.40, 0.5, 2.0, 8), regular, "S", false, "1.40",
     "No corresponde a la Tabla 3: en la zona 4, S = 0.80 (S0), 1.00 (S1), 1.05 (S2) o 1.10 (S3)"},
    {"no profile, S of the zone's row", parameters(0.35, 1.0, 1.15, 0.6, 2.5, 8), regular, "S", true, "1.15",
     "Zona 3, perfil S2 (Tabla 3)"},
    {"no zone: the profile's column", parameters(0.30, 1.0, 1.30, 1.0, 1.6, 8), regular, "S", false, "1.30",
     "No corresponde a la Tabla 3: el perfil S3 tiene S = 1.10 (zona 4), 1.20 (zona 3), 1.40 (zona 2) o 2.00 (zona 1)"},
    {"no zone, S of the profile's column", parameters(0.30, 1.0, 1.20, 0.6, 2.0, 8), regular, "S", true, "1.20",
     "Perfil S2, zona 2 (Tabla 3)"},
    {"no zone, S of every zone", parameters(0.30, 1.0, 1, 0.4, 2.5, 8), regular, "S", true, "1.00",
     "Perfil S1 (Tabla 3)"},
    {"neither zone nor profile", parameters(0.30, 1.0, 1.25, 0.5, 2.2, 8), regular, "S", false, "1.25",
     "No corresponde a la Tabla 3: S = 0.80, 1.00, 1.05, 1.10, 1.15, 1.20, 1.40, 1.60 o 2.00"},
    {"Tp of a profile", parameters(0.45, 1.0, 1.10, 1.0, 1.6, 8), regular, "Tp", true, "1.0",
     "Perfil S3, suelos blandos (Tabla 4)"},
    {"Tp of no profile", parameters(0.45, 1.0, 1.0, 0.9, 1.6, 8), regular, "Tp", false, "0.9",
     "No corresponde a la Tabla 4: Tp = 0.3 (S0), 0.4 (S1), 0.6 (S2) o 1.0 (S3)"},
    {"Tl of another profile than Tp's", parameters(0.45, 1.0, 1.05, 0.6, 2.5, 8), regular, "Tl", false, "2.5",
     "No corresponde a la Tabla 4: el perfil S2 (Tp = 0.6) tiene Tl = 2.0"},
    {"Tl of no profile", parameters(0.45, 1.0, 1.0, 0.9, 2.8, 8), regular, "Tl", false, "2.8",
     "No corresponde a la Tabla 4: Tl = 3.0 (S0), 2.5 (S1), 2.0 (S2) o 1.6 (S3)"},
    {"U of category B", parameters(0.45, 1.3, 1.0, 0.4, 2.5, 8), regular, "U", true, "1.3",
     "Categoría B, edificación importante (Tabla 5)"},
    {"U of no category", parameters(0.45, 1.2, 1.0, 0.4, 2.5, 8), regular, "U", false, "1.2",
     "No corresponde a la Tabla 5: U = 1.5 (A), 1.3 (B) o 1.0 (C)"},
    {"U above 1.5 of an A1 without isolation", parameters(0.25, 1.6, 1.0, 0.4, 2.5, 8), regular, "U", true, "1.6",
     "Categoría A1 sin aislamiento en la zona 2: U de 1.5 como mínimo (Tabla 5, nota 1)"},
    {"U above 1.5 where A1 is isolated", parameters(0.35, 1.6, 1.0, 0.4, 2.5, 8), regular, "U", false, "1.6", nullptr},
    {"R of a regular frame", parameters(0.45, 1.0, 1.0, 0.4, 2.5, 8), regular, "R", true, "8",
     "Pórticos de concreto armado regulares: R = R0 = 8 (Tabla 7)"},
    {"R0 kept for a torsionally irregular frame", parameters(0.45, 1.0, 1.0, 0.4, 2.5, 8),
     factors(Irregularity::None, Irregularity::Irregular), "R", false, "8",
     "No corresponde a la Tabla 7: pórticos de concreto armado con irregularidad torsional (Ip = 0.75), "
     "R = R0·Ia·Ip = 8 × 1.00 × 0.75 = 6 (un R mayor reduce las fuerzas)"},
    {"R of a torsionally irregular frame", parameters(0.45, 1.0, 1.0, 0.4, 2.5, 6),
     factors(Irregularity::None, Irregularity::Irregular), "R", true, "6",
     "Pórticos de concreto armado con irregularidad torsional (Ip = 0.75): R = R0·Ia·Ip = 8 × 1.00 × 0.75 = 6 "
     "(Tablas 7 y 9)"},
    {"R of an extreme irregularity", parameters(0.45, 1.0, 1.0, 0.4, 2.5, 4.8),
     factors(Irregularity::None, Irregularity::Extreme), "R", true, "4.8", nullptr},
    {"R reduced for a regular frame", parameters(0.45, 1.0, 1.0, 0.4, 2.5, 6), regular, "R", false, "6",
     "No corresponde a la Tabla 7: pórticos de concreto armado regulares, R = R0 = 8 (un R menor queda del lado "
     "seguro)"},
    {"both factors", parameters(0.45, 1.0, 1.0, 0.4, 2.5, 3.6), factors(Irregularity::Irregular, Irregularity::Extreme),
     "R", true, "3.6",
     "Pórticos de concreto armado con piso blando (Ia = 0.75) y con irregularidad torsional extrema "
     "(Ip = 0.60): R = R0·Ia·Ip = 8 × 0.75 × 0.60 = 3.6 (Tablas 7, 8 y 9)"},
    {"an essential frame in zone 2", parameters(0.25, 1.5, 1.20, 0.6, 2.0, 8), regular, "Sistema", false,
     "Pórticos de concreto armado",
     "No corresponde a la Tabla 6: la categoría A2 en la zona 2 admite solo sistema dual, muros de concreto armado, "
     "albañilería armada o confinada o acero arriostrado, no pórticos de concreto armado (categoría A2, tomada de "
     "U = 1.5: indique A1 si corresponde)"},
    {"an essential frame in zone 1", parameters(0.10, 1.5, 1.60, 0.6, 2.0, 8), regular, "Sistema", true,
     "Pórticos de concreto armado",
     "Permitido (Tabla 6): la categoría A2 en la zona 1 admite cualquier sistema estructural (categoría A2, tomada "
     "de U = 1.5: indique A1 si corresponde)"},
    {"an essential frame of no zone", parameters(0.40, 1.5, 1.0, 0.4, 2.5, 8), regular, "Sistema", false,
     "Pórticos de concreto armado", nullptr},
    {"an important frame in zone 4", parameters(0.45, 1.3, 1.0, 0.4, 2.5, 8), regular, "Sistema", true,
     "Pórticos de concreto armado",
     "Permitido (Tabla 6): la categoría B en la zona 4 admite pórticos de concreto armado (categoría B, tomada de "
     "U = 1.3)"},
};

TEST(CheckParameters, ReadsEachValueAgainstItsTable)
{
    for (const Reading& c : readings) {
        SCOPED_TRACE(c.what);
        const std::vector<ParameterRow> rows = check_parameters(c.s, c.regularity);
        const ParameterRow* row = nullptr;
        for (const ParameterRow& r : rows)
            if (r.parameter == c.parameter)
                row = &r;
        ASSERT_NE(row, nullptr) << c.parameter;
        EXPECT_EQ(row->on_table, c.on_table) << row->reading;
        EXPECT_EQ(row->value, c.value);
        if (c.reading) {
            EXPECT_EQ(row->reading, c.reading);
        } else if (!c.on_table) {
            EXPECT_EQ(row->reading.rfind("No corresponde a la Tabla ", 0), 0u) << row->reading;
        }
    }
}

// Off the tables is allowed (site studies, older editions); what E.030 forbids is not.
TEST(CheckParameters, ForbidsOnlyTheExcludedSystemAndAnUnsafeR)
{
    const auto row = [](const SeismicInputs& s, const char* parameter) {
        for (const ParameterRow& r : check_parameters(s, regular))
            if (r.parameter == parameter)
                return r;
        return ParameterRow{};
    };
    EXPECT_TRUE(row(parameters(0.40, 1.2, 1.3, 0.5, 2.2, 8), "Z").allowed);
    EXPECT_TRUE(row(parameters(0.40, 1.2, 1.3, 0.5, 2.2, 8), "S").allowed);
    EXPECT_TRUE(row(parameters(0.45, 1.0, 1.0, 0.4, 2.5, 7), "R").allowed);
    const ParameterRow unsafe = row(parameters(0.45, 1.0, 1.0, 0.4, 2.5, 9), "R");
    EXPECT_FALSE(unsafe.allowed);
    EXPECT_EQ(unsafe.reading,
              "No corresponde a la Tabla 7: pórticos de concreto armado regulares, R = R0 = 8 (un R mayor reduce las "
              "fuerzas)");
    EXPECT_FALSE(row(parameters(0.35, 1.5, 1.0, 0.4, 2.5, 8), "Sistema").allowed);
    EXPECT_TRUE(row(parameters(0.35, 1.3, 1.0, 0.4, 2.5, 8), "Sistema").allowed);
}

TEST(CheckParameters, IdentifiesZoneAndProfile)
{
    EXPECT_EQ(zone_of(0.35), 3);
    EXPECT_EQ(zone_of(0.3), std::nullopt);
    EXPECT_EQ(soil_of(1.0, 1.6), SoilProfile::S3);
    EXPECT_EQ(soil_of(0.6, 2.5), std::nullopt);  // Tp of S2 with Tl of S1
}

}  // namespace
}  // namespace analysis
