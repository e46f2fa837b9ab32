#include "planilla/salidaxlsx.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include "planilla/lectorlineas.h"

namespace liquidar {

namespace {

// Four decimals, as every amount of the receipt has at most.
constexpr char formatopesos[] = "0.0000";

constexpr const char *columnasrenglones[] = {"linea", "docente", "codigo", "cantidad", "concepto", "columna", "importe"};
// With the identity of the employment, between the teacher and the code.
constexpr const char *columnasidentidad[] = {"linea",  "docente",  "periodo", "legajo",  "cuil", "escuela",
                                             "codigo", "cantidad", "concepto", "columna", "importe"};

// After the amount, when the amounts paid were given.
constexpr const char *columnascobrado[] = {"cobrado", "diferencia"};

// A sheet holds this many rows; the lines go on in another sheet.
constexpr std::uint32_t filasporhoja = LXW_ROW_MAX;

// The text as a cell can hold it: control characters, which the file format
// cannot carry, become spaces.
const char *celda(std::string &buffer, std::string_view texto)
{
    buffer.assign(texto);
    for (char &c : buffer) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') {
            c = ' ';
        }
    }
    return buffer.c_str();
}

// The workbook library prints its own lines, in English, to standard error
// when it fails; the user gets ours instead. While one of these lives,
// standard error goes nowhere. Only the thread that writes the workbook
// prints to it meanwhile.
class callado {
public:
    callado()
    {
        std::fflush(stderr);
        const int nada = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nada >= 0) {
            guardado_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
            if (guardado_ >= 0) {
                ::dup2(nada, STDERR_FILENO);
            }
            ::close(nada);
        }
    }
    ~callado()
    {
        if (guardado_ >= 0) {
            std::fflush(stderr);
            ::dup2(guardado_, STDERR_FILENO);
            ::close(guardado_);
        }
    }
    callado(const callado &) = delete;
    callado &operator=(const callado &) = delete;

private:
    int guardado_ = -1;
};

// Characters of UTF-8 text, as the format counts them for its limit.
std::size_t caracteres(std::string_view texto)
{
    std::size_t n = 0;
    for (const char c : texto) {
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return n;
}

// `texto` cut to what a cell holds, at a character's start, ending in "…".
std::string_view acortado(std::string_view texto)
{
    if (caracteres(texto) <= maximoceldalibro) {
        return texto;
    }
    std::size_t n = 0;
    std::size_t i = 0;
    for (; i < texto.size(); ++i) {
        if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80 && ++n == maximoceldalibro) {
            break;
        }
    }
    return texto.substr(0, i);
}

// Why the library could not write the workbook, in Spanish, with what to do:
// the error number it left, or the folder's free space, tell a full disk.
std::string motivolibro(lxw_error e, int numero, const std::string &carpeta)
{
    struct statvfs espacio {};
    if (numero != ENOSPC && numero != EDQUOT && ::statvfs(carpeta.c_str(), &espacio) == 0 &&
        espacio.f_bavail == 0) {
        numero = ENOSPC;
    }
    switch (numero) {
    case ENOSPC:
    case EDQUOT:
        return archivos::motivoescritura(numero) + ": liberá lugar o elegí otra carpeta, y volvé a correrlo";
    case EIO:
    case EFBIG:
    case EROFS:
    case EACCES:
    case EPERM:
        return archivos::motivoescritura(numero) + ": elegí otra carpeta y volvé a correrlo";
    default:
        break;
    }
    if (e == LXW_ERROR_MEMORY_MALLOC_FAILED) {
        return "no alcanzó la memoria para armarlo";
    }
    return "no se pudo armar el archivo (¿queda lugar en el disco y en la carpeta temporal?): revisá el lugar "
           "libre y volvé a correrlo";
}

void encabezado(lxw_worksheet *hoja, const char *const *nombres, std::size_t cantidad, lxw_format *formato)
{
    for (std::size_t i = 0; i < cantidad; ++i) {
        worksheet_write_string(hoja, 0, static_cast<lxw_col_t>(i), nombres[i], formato);
    }
    worksheet_freeze_panes(hoja, 1, 0);
}

}  // namespace

libroxlsx::~libroxlsx()
{
    if (libro_ != nullptr) {
        // Never completed: the temporary file goes with archivo_.
        const callado silencio;
        workbook_close(libro_);
    }
}

std::unique_ptr<libroxlsx> libroxlsx::abrir(const std::string &ruta, std::optional<std::time_t> fecha,
                                            std::string &motivo, bool identidad, bool cobrado)
{
    std::unique_ptr<libroxlsx> l(new libroxlsx);
    l->identidad_ = identidad;
    l->cobrado_ = cobrado;
    l->columnaimporte_ = static_cast<std::uint16_t>(identidad ? std::size(columnasidentidad) - 1
                                                              : std::size(columnasrenglones) - 1);
    struct stat datos {};
    if (::stat(ruta.c_str(), &datos) == 0 && S_ISDIR(datos.st_mode)) {
        motivo = motivoerror(EISDIR);
        return nullptr;
    }
    // A workbook at that name is replaced: the caller asked for it, or
    // looked that there is none.
    l->archivo_ = std::make_unique<archivos::archivoentero>(ruta, archivos::existente::reemplazar);
    if (const archivos::resultado r = l->archivo_->abrir(); !r.bien()) {
        // A disk that takes nothing is said with what to do; a folder that
        // is not there, as a file that is not there.
        if (r.numero == ENOSPC || r.numero == EDQUOT) {
            motivo = archivos::motivoescritura(r.numero) + ": liberá lugar o elegí otra carpeta";
        } else if (r.numero == EROFS || r.numero == EACCES || r.numero == EPERM) {
            motivo = archivos::motivoescritura(r.numero) + ": elegí otra carpeta";
        } else {
            motivo = r.numero > 0 ? motivoerror(r.numero) : archivos::motivoescritura(r.numero);
        }
        return nullptr;
    }
    const callado silencio;
    // The library writes the file only by its name: the temporary one, in the
    // target's folder.
    const std::size_t barra = ruta.rfind('/');
    l->carpeta_ = barra == std::string::npos ? std::string(".") : ruta.substr(0, barra == 0 ? 1 : barra);
    const std::string temporal =
        (barra == std::string::npos ? std::string() : ruta.substr(0, barra + 1)) + l->archivo_->temporal();
    // One row at a time goes to disk: a whole staff fits in little memory.
    lxw_workbook_options opciones{};
    opciones.constant_memory = LXW_TRUE;
    l->libro_ = workbook_new_opt(temporal.c_str(), &opciones);
    if (l->libro_ == nullptr) {
        motivo = "no se puede crear el libro";
        return nullptr;
    }
    if (fecha) {
        lxw_doc_properties propiedades{};
        propiedades.created = *fecha;
        workbook_set_properties(l->libro_, &propiedades);
    }
    l->titulo_ = workbook_add_format(l->libro_);
    format_set_bold(l->titulo_);
    l->pesos_ = workbook_add_format(l->libro_);
    format_set_num_format(l->pesos_, formatopesos);

    l->hojarenglones();
    l->errores_ = workbook_add_worksheet(l->libro_, "Errores");
    static constexpr const char *columnaserrores[] = {"linea", "mensaje"};
    encabezado(l->errores_, columnaserrores, 2, l->titulo_);
    worksheet_set_column(l->errores_, 1, 1, 80, nullptr);
    l->resumen_ = workbook_add_worksheet(l->libro_, "Resumen");
    return l;
}

void libroxlsx::hojarenglones()
{
    const callado silencio;
    const auto ultima = static_cast<lxw_col_t>(columnaimporte_ + (cobrado_ ? std::size(columnascobrado) : 0));
    if (renglones_ != nullptr) {
        worksheet_autofilter(renglones_, 0, 0, filarenglon_ - 1, ultima);
    }
    ++hojas_;
    const std::string nombre = hojas_ == 1 ? std::string("Renglones") : "Renglones " + std::to_string(hojas_);
    renglones_ = workbook_add_worksheet(libro_, nombre.c_str());
    if (identidad_) {
        encabezado(renglones_, columnasidentidad, std::size(columnasidentidad), titulo_);
        worksheet_set_column(renglones_, 4, 4, 15, nullptr);  // the CUIL
        worksheet_set_column(renglones_, 5, 5, 30, nullptr);  // the school
    } else {
        encabezado(renglones_, columnasrenglones, std::size(columnasrenglones), titulo_);
    }
    const auto concepto = static_cast<lxw_col_t>(columnaimporte_ - 2);
    worksheet_set_column(renglones_, 1, 1, 30, nullptr);
    worksheet_set_column(renglones_, concepto, concepto, 30, nullptr);
    worksheet_set_column(renglones_, columnaimporte_, columnaimporte_, 14, pesos_);
    if (cobrado_) {
        for (std::size_t i = 0; i < std::size(columnascobrado); ++i) {
            const auto c = static_cast<lxw_col_t>(columnaimporte_ + 1 + i);
            worksheet_write_string(renglones_, 0, c, columnascobrado[i], titulo_);
            worksheet_set_column(renglones_, c, c, 14, pesos_);
        }
    }
    filarenglon_ = 1;
}

void libroxlsx::fila(long numero, const calculo::cabecerarecibo &cabecera, std::string_view codigo,
                     std::string_view cantidad, std::string_view concepto, std::string_view columna,
                     const calculo::importe *valor, const calculo::filacomparacion *comparada)
{
    if (filarenglon_ == filasporhoja) {
        hojarenglones();
    }
    lxw_worksheet *h = renglones_;
    const lxw_row_t f = filarenglon_++;
    lxw_col_t c = 0;
    worksheet_write_number(h, f, c++, static_cast<double>(numero), nullptr);
    worksheet_write_string(h, f, c++, celda(texto_, cabecera.docente), nullptr);
    if (identidad_) {
        for (const std::string_view dato : {cabecera.periodo, cabecera.legajo, cabecera.cuil, cabecera.escuela}) {
            worksheet_write_string(h, f, c++, celda(texto_, dato), nullptr);
        }
    }
    for (const std::string_view t : {codigo, cantidad, concepto, columna}) {
        worksheet_write_string(h, f, c++, celda(texto_, t), nullptr);
    }
    if (valor != nullptr) {
        worksheet_write_number(h, f, c, valor->comodouble(), pesos_);
    }
    if (cobrado_ && comparada != nullptr && comparada->comparada()) {
        worksheet_write_number(h, f, c + 1, comparada->cobrado->comodouble(), pesos_);
        // A line not computed here has no difference: it is carried in the totals.
        if (comparada->calculable) {
            worksheet_write_number(h, f, c + 2, comparada->diferencia().comodouble(), pesos_);
        }
    }
}

void libroxlsx::recibo(long numero, const calculo::datosingreso &, const calculo::recibo &r)
{
    // A text longer than a cell holds would be left out of its cell: the
    // line is an error of the workbook instead, naming the field.
    const calculo::cabecerarecibo &c = r.cabecera;
    const std::pair<const char *, std::string_view> textos[] = {
        {"docente", c.docente}, {"periodo", c.periodo}, {"legajo", c.legajo}, {"cuil", c.cuil}, {"escuela", c.escuela}};
    for (const auto &[campo, texto] : textos) {
        if (texto.size() > maximoceldalibro && caracteres(texto) > maximoceldalibro) {
            ++largos_;
            error(numero, "El texto de «" + std::string(campo) + "» tiene " + std::to_string(caracteres(texto)) +
                              " caracteres, más de los 32767 que una celda de un libro admite: acortalo para "
                              "tener el recibo en el libro");
            return;
        }
    }
    if (cobrado_ && r.comparado) {
        filascomparadas(r, [&](std::string_view codigo, std::string_view cantidad, std::string_view concepto,
                               std::string_view columna, const calculo::importe *valor,
                               const calculo::filacomparacion *comparada) {
            fila(numero, r.cabecera, codigo, cantidad, concepto, columna, valor, comparada);
        });
        return;
    }
    filasrecibo(r, [this, numero, &r](std::string_view codigo, std::string_view cantidad, std::string_view concepto,
                                      std::string_view columna, const calculo::importe *valor) {
        fila(numero, r.cabecera, codigo, cantidad, concepto, columna, valor);
    });
}

void libroxlsx::error(long numero, std::string_view mensaje)
{
    if (filaerror_ + 1 == filasporhoja) {
        return;  // more errors than a sheet holds: the first million are enough
    }
    const lxw_row_t f = ++filaerror_;
    worksheet_write_number(errores_, f, 0, static_cast<double>(numero), nullptr);
    // A message that quotes a text too long for a cell is cut there; the
    // whole of it is in the program's output.
    worksheet_write_string(errores_, f, 1, celda(texto_, acortado(mensaje)), nullptr);
}

bool libroxlsx::terminar(const resumen &r, std::string &motivo)
{
    worksheet_autofilter(renglones_, 0, 0, filarenglon_ - 1,
                         static_cast<lxw_col_t>(columnaimporte_ + (cobrado_ ? std::size(columnascobrado) : 0)));
    if (filaerror_ > 0) {
        worksheet_autofilter(errores_, 0, 0, filaerror_, 1);
    }

    lxw_worksheet *h = resumen_;
    worksheet_set_column(h, 0, 0, 18, nullptr);
    worksheet_set_column(h, 1, 1, 32, nullptr);
    worksheet_set_column(h, 3, 3, 16, pesos_);
    lxw_row_t f = 0;
    worksheet_write_string(h, f, 0, "Recibos calculados", titulo_);
    worksheet_write_number(h, f++, 2, static_cast<double>(r.recibos()), nullptr);
    worksheet_write_string(h, f, 0, "Líneas con errores", titulo_);
    worksheet_write_number(h, f++, 2, static_cast<double>(r.errores()), nullptr);
    ++f;
    static constexpr const char *titulos[] = {"Código", "Concepto", "Recibos", "Total"};
    for (lxw_col_t c = 0; c < 4; ++c) {
        worksheet_write_string(h, f, c, titulos[c], titulo_);
    }
    ++f;
    for (const filaresumen &fr : r.filas()) {
        worksheet_write_string(h, f, 0, fr.codigo.c_str(), nullptr);
        worksheet_write_string(h, f, 1, fr.concepto.c_str(), nullptr);
        worksheet_write_number(h, f, 2, static_cast<double>(fr.recibos), nullptr);
        worksheet_write_number(h, f++, 3, fr.total.comodouble(), pesos_);
    }
    ++f;
    const std::pair<const char *, calculo::importe> totales[] = {
        {"Total Haberes", r.haberes()}, {"Total descuentos", r.descuentos()}, {"Liquido a pagar", r.liquido()}};
    for (const auto &[texto, valor] : totales) {
        worksheet_write_string(h, f, 1, texto, titulo_);
        worksheet_write_number(h, f++, 3, valor.comodouble(), pesos_);
    }
    // The comparison with what was paid, as --resumen says it.
    if (r.comparados() > 0) {
        ++f;
        worksheet_write_string(h, f, 0, "Recibos comparados con lo cobrado", titulo_);
        worksheet_write_number(h, f++, 2, static_cast<double>(r.comparados()), nullptr);
        worksheet_write_string(h, f, 0, "Recibos que no coinciden con lo cobrado", titulo_);
        worksheet_write_number(h, f++, 2, static_cast<double>(r.discrepantes()), nullptr);
        worksheet_write_string(h, f, 0, "Diferencia en el líquido de esos recibos (cobrado menos calculado)", titulo_);
        worksheet_write_number(h, f++, 3, r.diferencia().comodouble(), pesos_);
    }

    lxw_error e = LXW_NO_ERROR;
    int numero = 0;
    {
        const callado silencio;
        errno = 0;
        e = workbook_close(libro_);
        numero = errno;
    }
    libro_ = nullptr;
    if (e != LXW_NO_ERROR) {
        motivo = motivolibro(e, numero, carpeta_);
        return false;
    }
    const archivos::resultado hecho = archivo_->terminar();
    if (!hecho.bien()) {
        motivo = motivolibro(LXW_ERROR_CREATING_TMPFILE, hecho.numero, carpeta_);
        return false;
    }
    return true;
}

}  // namespace liquidar
