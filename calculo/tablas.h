// Captions and percentages of the seniority brackets and of the zones, as the
// data entry window offers them and the calculation applies them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace calculo {

struct tramoantiguedad {
    std::string_view titulo;      // caption of the option
    std::uint8_t porcentaje;      // `porantig`
    std::string_view texto;       // text shown in `porcantig`, also the tool tip
};

// Option1 .. Option12. There is no bracket for 20 % or 90 %.
inline constexpr std::array<tramoantiguedad, 12> tramosantiguedad{{
    {"Menos de 1 año", 0, "0 %"},
    {"Entre 1 y 2 años", 10, "10 %"},
    {"Entre 2 y 5 años", 15, "15 %"},
    {"Entre 5 y 7 años", 30, "30 %"},
    {"Entre 7 y 10 años", 40, "40 %"},
    {"Entre 10 y 12 años", 50, "50 %"},
    {"Entre 12 y 15 años", 60, "60 %"},
    {"Entre 15 y 17 años", 70, "70 %"},
    {"Entre 17 y 20 años", 80, "80 %"},
    {"Entre 20 y 22 años", 100, "100 %"},
    {"Entre 22 y 24 años", 110, "110 %"},
    {"Más de 24 años", 120, "120 %"},
}};

// Items of the zone list, by index.
inline constexpr std::array<std::string_view, 5> zonas{
    "Común", "Alejada radio urbano", "Desfavorable", "Muy desfavorable", "Zona Inhóspita"};

}  // namespace calculo
