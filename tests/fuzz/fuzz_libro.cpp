// A workbook read directly, whatever its bytes. The first byte chooses the
// kind expected (.xlsx or .ods) and how the rest is taken: as the bytes of
// the file itself (a damaged or hostile archive), or as its parts, name and
// contents separated by NUL bytes, packed here into an archive, so that the
// XML of each part is what varies. The reader either says why it cannot read
// the workbook, in a message, or gives a CSV table within its limits that the
// CSV reader reads to its end. Never a crash.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>
#include <zip.h>

#include "planilla/entradacsv.h"
#include "planilla/libro.h"

namespace {

void fallar(const char *por)
{
    std::fprintf(stderr, "lectura incoherente: %s\n", por);
    std::abort();
}

// The parts, packed without compression into an archive in memory.
std::string empaquetar(std::string_view resto)
{
    std::vector<std::string_view> piezas;
    while (!resto.empty()) {
        const std::size_t fin = resto.find('\0');
        piezas.push_back(resto.substr(0, fin));
        resto.remove_prefix(fin == std::string_view::npos ? resto.size() : fin + 1);
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *destino = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(destino);
    zip_t *zip = zip_open_from_source(destino, ZIP_TRUNCATE, &error);
    for (std::size_t i = 0; i + 1 < piezas.size(); i += 2) {
        const std::string nombre(piezas[i]);
        zip_source_t *parte = zip_source_buffer(zip, piezas[i + 1].data(), piezas[i + 1].size(), 0);
        const zip_int64_t indice = zip_file_add(zip, nombre.c_str(), parte, ZIP_FL_OVERWRITE);
        if (indice < 0) {
            zip_source_free(parte);
        } else {
            zip_set_file_compression(zip, static_cast<zip_uint64_t>(indice), ZIP_CM_STORE, 0);
        }
    }
    std::string bytes;
    if (zip_close(zip) != 0) {
        zip_discard(zip);
    } else if (zip_source_open(destino) == 0) {
        char bloque[4096];
        zip_int64_t n = 0;
        while ((n = zip_source_read(destino, bloque, sizeof bloque)) > 0) {
            bytes.append(bloque, static_cast<std::size_t>(n));
        }
        zip_source_close(destino);
    }
    zip_source_free(destino);
    zip_error_fini(&error);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *datos, std::size_t largo)
{
    if (largo == 0) {
        return 0;
    }
    const std::uint8_t modo = datos[0];
    const std::string_view resto(reinterpret_cast<const char *>(datos) + 1, largo - 1);
    const auto tipo = (modo & 1) != 0 ? liquidar::tipolibro::ods : liquidar::tipolibro::xlsx;
    const std::string bytes = (modo & 2) != 0 ? empaquetar(resto) : std::string(resto);
    const char decimal = (modo & 4) != 0 ? ',' : '.';

    std::string csv;
    std::string motivo;
    if (!liquidar::leerlibrobytes(bytes, tipo, csv, motivo, decimal)) {
        if (motivo.empty() || !csv.empty()) {
            fallar("un libro que no se lee, sin motivo o con tabla");
        }
        return 0;
    }
    if (!motivo.empty() || csv.size() > liquidar::maximotextolibro) {
        fallar("un libro leído con motivo o más allá del límite");
    }
    // The table reads to its end through the CSV reader.
    const int fd = liquidar::archivocontexto(csv, motivo);
    if (fd < 0) {
        return 0;
    }
    liquidar::lectorlineas lineas;
    lineas.tomar(fd);
    liquidar::lectorcsv tabla(lineas);
    if (tabla.leerencabezado(motivo)) {
        const liquidar::filacsv *fila = nullptr;
        long anterior = 0;
        while (tabla.siguiente(fila)) {
            if (fila->numero <= anterior) {
                fallar("filas fuera de orden");
            }
            anterior = fila->numero;
        }
    }
    return 0;
}
