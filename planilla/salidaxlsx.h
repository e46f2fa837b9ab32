// The workbook of liquidar: a sheet of receipt lines, a sheet of the lines in
// error and the summary of the run, for a spreadsheet to open as it is.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "archivos/archivoentero.h"
#include "planilla/resumen.h"
#include "linea/salida.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace liquidar {

// The most characters a cell of a workbook holds, as the format says.
inline constexpr std::size_t maximoceldalibro = 32767;

class libroxlsx : public destino {
public:
    ~libroxlsx() override;

    // Starts the workbook that will be `ruta`; nothing, with the reason in
    // Spanish, when it cannot be written there. `fecha`: the moment the
    // workbook says it was made, when it must not be now. `identidad`: the
    // lines carry the period, personnel number, CUIL and school after the
    // teacher. `cobrado`: each line also carries the amount paid and the
    // difference, paid minus computed, as the CSV output does, and the
    // summary counts the receipts compared.
    static std::unique_ptr<libroxlsx> abrir(const std::string &ruta, std::optional<std::time_t> fecha,
                                            std::string &motivo, bool identidad = false, bool cobrado = false);

    void recibo(long numero, const calculo::datosingreso &datos, const calculo::recibo &r) override;
    void error(long numero, std::string_view mensaje) override;

    // Writes the summary sheet from `r` and the whole file; false with the
    // reason when it could not be written.
    bool terminar(const resumen &r, std::string &motivo);

    // Lines whose receipt is not in the workbook because a text of theirs is
    // longer than a cell holds (each is in the sheet of errors).
    long largos() const { return largos_; }

private:
    libroxlsx() = default;
    void hojarenglones();
    void fila(long numero, const calculo::cabecerarecibo &cabecera, std::string_view codigo,
              std::string_view cantidad, std::string_view concepto, std::string_view columna,
              const calculo::importe *valor, const calculo::filacomparacion *comparada = nullptr);

    std::unique_ptr<archivos::archivoentero> archivo_;
    lxw_workbook *libro_ = nullptr;
    lxw_worksheet *renglones_ = nullptr;
    lxw_worksheet *errores_ = nullptr;
    lxw_worksheet *resumen_ = nullptr;
    lxw_format *titulo_ = nullptr;
    lxw_format *pesos_ = nullptr;
    std::uint32_t filarenglon_ = 0;
    std::uint32_t filaerror_ = 0;
    int hojas_ = 0;
    bool identidad_ = false;
    bool cobrado_ = false;
    std::uint16_t columnaimporte_ = 0;  // the column of the amount
    std::string texto_;
    std::string carpeta_;  // the folder of the workbook
    long largos_ = 0;
};

}  // namespace liquidar
